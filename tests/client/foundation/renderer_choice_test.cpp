/*
 * Tests the renderer decision in two separate halves. The first test hands made-up facts to
 * chooseRenderer and checks the verdict with its reason; the second checks how
 * rendererFactsOfThisMachine gathers those facts from a directory and the environment. The
 * directory is a parameter, so plain files in a temporary folder stand in for devices and the
 * result doesn't depend on the machine's graphics hardware.
 */
#include "core/platform/renderer_choice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brelmx {
namespace BRELM_TEST_FILE {

TEST(RendererChoiceTest, SoftwareOnlyWithoutARenderNodeAndWithoutTheUsersChoice) {
  struct Row {
    RendererFacts facts;
    bool software;
    const char* reason;
  };
  const Row rows[] = {
      {{false, {}, {}}, true, "no hardware render node"},
      {{true, {}, {}}, false, "a hardware render node is present"},
      {{false, QStringLiteral("rhi"), {}}, false, "QT_QUICK_BACKEND=rhi is the user's choice"},
      // Software chosen by the user is Qt's own doing: nothing to set.
      {{false, QStringLiteral("software"), {}}, false, "QT_QUICK_BACKEND=software is the user's choice"},
      {{true, QStringLiteral("software"), {}}, false, "QT_QUICK_BACKEND=software is the user's choice"},
      {{false, {}, QStringLiteral("opengl")}, false, "QSG_RHI_BACKEND=opengl is the user's choice"},
      {{false, {}, QStringLiteral("vulkan")}, false, "QSG_RHI_BACKEND=vulkan is the user's choice"},
      {{true, {}, QStringLiteral("opengl")}, false, "QSG_RHI_BACKEND=opengl is the user's choice"},
  };
  for (const Row& row : rows) {
    const RendererChoice choice = chooseRenderer(row.facts);
    // The loop goes on after a failed EXPECT, so this text tells which row failed.
    const std::string facts = std::string(row.facts.hardwareRenderNode ? "render node" : "no render node") + ", QT_QUICK_BACKEND=" +
                              row.facts.quickBackend.toStdString() + ", QSG_RHI_BACKEND=" + row.facts.rhiBackend.toStdString();
    EXPECT_EQ(choice.software, row.software) << facts;
    // Only a part of the reason is compared, so the wording around it may change freely.
    EXPECT_TRUE(choice.reason.contains(QLatin1String(row.reason))) << facts << ": " << choice.reason.toStdString();
  }
}

TEST(RendererChoiceTest, ReadsRenderNodesAndTheEnvironment) {
  struct Row {
    QStringList nodes;
    bool hardware;
  };
  // A card node alone doesn't count; a renderD node does, whatever its number.
  const Row rows[] = {
      {{}, false},
      {{QStringLiteral("card0")}, false},
      {{QStringLiteral("card0"), QStringLiteral("renderD128")}, true},
      {{QStringLiteral("renderD129")}, true},
  };
  for (const Row& row : rows) {
    // A new directory for each row keeps the nodes of one row out of the next.
    QTemporaryDir dri;
    for (const QString& node : row.nodes) {
      QFile file(dri.filePath(node));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }
    EXPECT_EQ(rendererFactsOfThisMachine(dri.path()).hardwareRenderNode, row.hardware) << row.nodes.join(' ').toStdString();
  }
  EXPECT_FALSE(rendererFactsOfThisMachine(QStringLiteral("/no/such/dri")).hardwareRenderNode);

  // The environment belongs to the whole process, so both variables are unset right after the
  // read, before later tests can see them.
  qputenv("QT_QUICK_BACKEND", "software");
  qputenv("QSG_RHI_BACKEND", "opengl");
  const RendererFacts facts = rendererFactsOfThisMachine(QStringLiteral("/no/such/dri"));
  qunsetenv("QT_QUICK_BACKEND");
  qunsetenv("QSG_RHI_BACKEND");
  EXPECT_EQ(facts.quickBackend, QStringLiteral("software"));
  EXPECT_EQ(facts.rhiBackend, QStringLiteral("opengl"));
  // Relies on the unset above: the environment is read anew on each call, and an unset variable
  // gives an empty string.
  EXPECT_TRUE(rendererFactsOfThisMachine(QStringLiteral("/no/such/dri")).quickBackend.isEmpty());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx
