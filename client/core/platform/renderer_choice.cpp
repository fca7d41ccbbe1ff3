/*
 * Decides at start whether Qt Quick draws in software. Gathering the facts, choosing and applying
 * are separate steps, so the choice itself depends only on the facts passed in.
 */
#include "core/platform/renderer_choice.h"

#include <QDir>
#include <QQuickWindow>

#include "core/utils/logger.h"

namespace brelmx {

// The order is the precedence: either environment variable ends the choice before the hardware is
// considered, even on a machine without a render node.
RendererChoice chooseRenderer(const RendererFacts& facts) {
  if (!facts.quickBackend.isEmpty()) {
    return {false, QStringLiteral("QT_QUICK_BACKEND=%1 is the user's choice").arg(facts.quickBackend)};
  }
  if (!facts.rhiBackend.isEmpty()) {
    return {false, QStringLiteral("QSG_RHI_BACKEND=%1 is the user's choice").arg(facts.rhiBackend)};
  }
  if (facts.hardwareRenderNode) return {false, QStringLiteral("a hardware render node is present")};
  return {true, QStringLiteral("no hardware render node (/dev/dri/renderD*): the GPU scene graph would run on "
                               "Mesa's llvmpipe")};
}

RendererFacts rendererFactsOfThisMachine(const QString& driDirectory) {
  RendererFacts facts;
  facts.hardwareRenderNode =
      !QDir(driDirectory).entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files).isEmpty();
  facts.quickBackend = qEnvironmentVariable("QT_QUICK_BACKEND");
  facts.rhiBackend = qEnvironmentVariable("QSG_RHI_BACKEND");
  return facts;
}

void applyRendererChoice() {
  const RendererChoice choice = chooseRenderer(rendererFactsOfThisMachine());
  // Qt takes the graphics API only before the first window's scene graph is set up; a later call
  // has no effect.
  if (choice.software) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  Logger(QStringLiteral("Renderer"))
      .info(QStringLiteral("%1 scene graph: %2")
                .arg(choice.software ? QStringLiteral("Software") : QStringLiteral("Default GPU"), choice.reason));
}

}  // namespace brelmx
