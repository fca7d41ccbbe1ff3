/*
 * Shows one fixture on Qt Quick's software renderer and checks the pixels and items that the kit
 * produces there. The renderer is chosen once, before any view exists; each case then gets a new
 * view with the fixture loaded. Icons are grabbed as single items, the glass cards are read from a
 * grab of the whole window, and the ink well is followed through its properties after a real mouse
 * click.
 */
#include <QQuickItemGrabResult>

#include "ui_kit_qml_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::centre;
using brelmx::testing::uiKitFixture;

// The kit under Qt Quick's software scene graph, as the client runs where there is no GPU: it
// draws no shader effects, so what used one must draw without.
class SoftwareSceneGraphTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

 private:
  // The grab finishes later, in the event loop, so the result is held and its ready signal
  // awaited. An item that cannot be grabbed, or a wait beyond 2 seconds, gives a null image, which
  // callers notice by its size or isNull(). ARGB32 is not premultiplied, so the channels can be
  // compared with a plain colour.
  QImage grab(const char* name) {
    QSharedPointer<QQuickItemGrabResult> result = item(name)->grabToImage();
    if (!result) return {};
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(2000)) return {};
    return result->image().convertToFormat(QImage::Format_ARGB32);
  }
  // The largest difference of alpha between two images of one size.
  static int alphaDistance(const QImage& a, const QImage& b) {
    // Only the first image's size bounds the loops, so callers make sure that both are equally
    // large; otherwise pixels outside the second would be read.
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) most = qMax(most, qAbs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
    }
    return most;
  }

 private slots:
  void initTestCase() {
    // Qt takes the graphics API only before the first scene graph starts, so this has to precede
    // the createHarness() of init().
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    registerFonts();
  }
  void init() {
    createHarness();
    QCOMPARE(m_harness->show(uiKitFixture("SoftwareSceneGraphFixture.qml"), QSize(420, 320)), QString());
  }
  void cleanup() { destroyHarness(); }

  void kitKnowsShadersAreNotDrawn() {
    QCOMPARE(m_harness->view().rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    QCOMPARE(m_harness->root()->property("drawsShaders").toBool(), false);
  }

  // The icon shows in the colour asked for: where it covers fully, that colour at its alpha.
  void iconsDrawInTheirColour_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("opaque lime") << "limeIcon" << QColor(0xC6, 0xFF, 0x3D);
    QTest::newRow("half-transparent red") << "halfRedIcon" << QColor(255, 0, 0, 128);
  }
  void iconsDrawInTheirColour() {
    QFETCH(QString, icon);
    QFETCH(QColor, colour);
    const QImage image = grab(qPrintable(icon));
    QCOMPARE(image.size(), QSize(40, 40));
    int full = 0;
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb got = image.pixel(x, y);
        strongest = qMax(strongest, qAlpha(got));
        // Leaves out the background and the soft edges: for the half-transparent red, whatever
        // lies below alpha 125.
        if (qAlpha(got) < colour.alpha() - 3) continue;
        ++full;
        QVERIFY2(qAbs(qRed(got) - colour.red()) <= 3 && qAbs(qGreen(got) - colour.green()) <= 3 &&
                     qAbs(qBlue(got) - colour.blue()) <= 3,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(got, 8, 16).arg(x).arg(y)));
      }
    }
    // Catches an icon drawn too strongly as well as one too faint, since the loop above skips weak
    // pixels and sets no upper limit on alpha.
    QVERIFY2(qAbs(strongest - colour.alpha()) <= 3, qPrintable(QStringLiteral("strongest alpha %1").arg(strongest)));
    // More than 160 of the 1600 pixels must have been compared, or the colour check could pass on
    // a nearly empty image.
    QVERIFY2(full > 40 * 40 / 10, qPrintable(QStringLiteral("only %1 pixels at full coverage").arg(full)));
  }

  void directionIconMirrorsInRightToLeft() {
    const QImage leftToRight = grab("chevron");
    QVERIFY(!leftToRight.isNull());
    // A symmetrical icon would make the final comparison pass without any mirroring, so the
    // chevron must first differ clearly from its own mirror image.
    QVERIFY2(alphaDistance(leftToRight, leftToRight.mirrored(true, false)) > 128, "the chevron looks the same mirrored");
    l10n()->setProperty("language", QStringLiteral("fa"));
    QVERIFY(nextFrame());
    const QImage rightToLeft = grab("chevron");
    // Set back before the comparisons, because a failing one leaves the method at once.
    l10n()->setProperty("language", QStringLiteral("en"));
    QCOMPARE(rightToLeft.size(), leftToRight.size());
    QVERIFY2(alphaDistance(rightToLeft, leftToRight.mirrored(true, false)) <= 8, "the chevron is not mirrored");
  }

  // Without the blur, glass over a backdrop is its plain translucent fill, as glass without one.
  void glassOverABackdropDrawsItsPlainFill() {
    QVERIFY(nextFrame());
    const QImage frame = m_harness->view().grabWindow();
    QQuickItem* overBackdrop = item("backdropCard");
    QQuickItem* plain = item("plainCard");
    // Both cards are sampled at the same points in their own coordinates, every 4 pixels and clear
    // of the side edges. The colours must match exactly, so any trace of the backdrop's blur would
    // show.
    for (qreal x = 4; x < overBackdrop->width() - 4; x += 4) {
      for (const qreal y : {10.0, 40.0}) {
        const QRgb got = pixelOf(frame, overBackdrop, x, y);
        const QRgb bare = pixelOf(frame, plain, x, y);
        QVERIFY2(got == bare, qPrintable(QStringLiteral("at %1,%2: %3 instead of %4").arg(x).arg(y).arg(got, 0, 16).arg(bare, 0, 16)));
      }
    }
    QVERIFY(findInTree(overBackdrop, "glassBlurCapture") == nullptr);
  }

  // A tap flashes the well's rounded rectangle instead of the masked ripple.
  void inkWellFlashesOnTap() {
    QQuickItem* ink = item("ink");
    QVERIFY(nextFrame());
    QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, centre(ink));
    // The tap is counted at once, but the flash is animated: its opacity is polled until it rises
    // above 0.5, then its visibility until it hides itself.
    QCOMPARE(ink->property("ripples").toInt(), 1);
    QVERIFY(ink->property("rippling").toBool());
    QQuickItem* flash = findInTree(ink, "inkFlash");
    QVERIFY(flash && flash->isVisible());
    QTRY_VERIFY(flash->opacity() > 0.5);
    QTRY_VERIFY(!flash->isVisible());
  }
};

BRELM_QTEST_MAIN(SoftwareSceneGraphTest)

#include "software_scene_graph_test.moc"

}  // namespace BRELM_TEST_FILE
