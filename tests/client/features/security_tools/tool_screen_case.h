#pragma once

#include <QScopeGuard>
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
  // Empty when, in a window too short for the page and with `page` scrolled to its end, the
  // simulation banner is still within the window; else what was seen.
  QString bannerOutOfView(const char* page) {
    QQuickItem* scroller = item(page);
    if (!scroller) return QStringLiteral("no %1").arg(QLatin1String(page));
    const QSize full = m_harness->view().size();
    m_harness->view().resize(full.width(), 480);
    const auto restore = qScopeGuard([&] { m_harness->view().resize(full); });
    if (!QTest::qWaitFor([&] { return scroller->height() <= 480; }) || !nextFrame()) return QStringLiteral("no resize");
    const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
    if (end <= 0) return QStringLiteral("%1 does not scroll (%2 over %3)").arg(QLatin1String(page)).arg(scroller->property("contentHeight").toReal()).arg(scroller->height());
    scroller->setProperty("contentY", end);
    if (!nextFrame()) return QStringLiteral("no frame");
    QQuickItem* banner = item("simulationBanner");
    const QRectF shown = banner ? banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height())) : QRectF();
    const bool inView = banner && showing("simulationBanner") && shown.top() >= 0 && shown.bottom() <= m_harness->view().height();
    scroller->setProperty("contentY", 0);
    if (inView) return {};
    return QStringLiteral("the banner is at %1..%2").arg(shown.top()).arg(shown.bottom());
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
