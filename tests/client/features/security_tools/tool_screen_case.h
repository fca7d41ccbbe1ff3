#pragma once

#include <QtTest>

#include "../../ui_kit/ui_kit_qml_case.h"

namespace brelmx::testing {

// A security tool's screen in a desktop-sized window, pictured in every look with its banner.
class ToolScreenCase : public UiKitQmlCase {
 protected:
  void showTool(const QUrl& screen) {
    createHarness();
    QCOMPARE(m_harness->show(screen, QSize(1280, 800)), QString());
  }
  void closeTool() {
    setLook("en", true);
    destroyHarness();
  }
  // security-<tool>-<language>-<theme>.png, each with the simulation banner on screen.
  void pictureInEveryLook(const QString& tool) {
    // The pointer rests in a corner, so no hover tooltip stands in the pictures.
    QTest::mouseMove(&m_harness->view(), QPoint(1, m_harness->view().height() - 1));
    for (const char* language : {"en", "fa"}) {
      for (const bool dark : {true, false}) {
        setLook(language, dark);
        QTest::qWait(200);
        QVERIFY(showing("simulationBanner"));
        m_harness->screenshot(QStringLiteral("security-%1-%2-%3")
                                  .arg(tool, QLatin1String(language), QLatin1String(dark ? "dark" : "light")));
      }
    }
    setLook("en", true);
  }
};

}  // namespace brelmx::testing
