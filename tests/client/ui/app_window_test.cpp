#include <QFileInfo>
#include <QImage>
#include <QtTest>

#include "app.h"
#include "brand.h"
#include "core/utils/window_capture.h"
#include "qml_view_harness.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

class AppWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void rootWindowRendersAndIsCaptured() {
    brelmx::App app;
    QVERIFY(app.load());
    QQuickWindow* window = app.window();
    QCOMPARE(window->objectName(), QStringLiteral("appWindow"));
    QCOMPARE(window->title(), QStringLiteral("BrelmVPN"));
    QVERIFY(brelmx::waitForFirstFrame(window, 10000));

    const QString path = brelmx::testing::QmlViewHarness::screenshot(window, QStringLiteral("app-window"));
    QVERIFY2(!path.isEmpty(), "screenshot was not written");
    const QImage image(path);
    QCOMPARE(image.size(), window->size() * window->devicePixelRatio());
    // The theme's background, read through the kit's QML module, not a blank frame: the
    // bottom corner, which the login screen leaves empty.
    QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3), brelmx::ui::Brand::bg());
    QVERIFY(window->findChild<QObject*>(QStringLiteral("loginScreen")));
  }
};

BRELM_QTEST_MAIN(AppWindowTest)

#include "app_window_test.moc"

}  // namespace BRELM_TEST_FILE
