/*
 * Drives one test body through four theme and language rows. Each row loads the gallery, sets the
 * brand and language singletons, then opens two sheets in turn and a snackbar, taking a screenshot
 * of each. The checks cover only that the images load and that one corner pixel fits the theme.
 */
#include <utility>

#include "ui_kit_qml_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

// Screenshots of the component gallery, a confirm dialog and a guide, dark and light, in English
// and Persian, written into the build tree for a person to look at.
class UiKitGalleryTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

 private slots:
  void initTestCase() { registerFonts(); }
  // Qt Test runs init and cleanup around each data row, so every row gets its own view.
  void init() { createHarness(); }
  void cleanup() { destroyHarness(); }

  void galleryScreenshots_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("language");
    QTest::newRow("dark-en") << true << "en";
    QTest::newRow("light-en") << false << "en";
    QTest::newRow("dark-fa") << true << "fa";
    QTest::newRow("light-fa") << false << "fa";
  }
  void galleryScreenshots() {
    QFETCH(bool, dark);
    QFETCH(QString, language);
    // An empty string means the QML loaded; any other text fails the row and is printed.
    QCOMPARE(m_harness->show(brelmx::testing::uiKitFixture("Gallery.qml"), QSize(860, 760)), QString());
    brand()->setProperty("dark", dark);
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, language));
    l10n()->setProperty("language", language);
    // A sheet over the gallery, then the gallery with a snackbar.
    const std::pair<const char*, const char*> sheets[] = {{"confirm", "glassConfirmDialog"}, {"guide", "glassGuide"}};
    for (const auto& [kind, name] : sheets) {
      call("showSheet", QString::fromLatin1(kind));
      QVERIFY(settledSheet(name));
      QTest::qWait(300);
      // Row dark-fa gives ui-kit-confirm-dark-fa, so no row or sheet overwrites another's picture.
      const QString sheet =
          m_harness->screenshot(QStringLiteral("ui-kit-%1-%2-%3").arg(QLatin1String(kind), dark ? "dark" : "light", language));
      QVERIFY(!QImage(sheet).isNull());
      // Mid-width of the 860-pixel view and near its top, outside the sheet, so the click
      // dismisses it before the next one opens.
      QTest::mouseClick(&m_harness->view(), Qt::LeftButton, {}, QPoint(430, 20));
      QTRY_VERIFY(!find(name));
    }
    call("showSnack");
    QTest::qWait(400);
    const QString path = m_harness->screenshot(QStringLiteral("ui-kit-gallery-%1-%2").arg(dark ? "dark" : "light", language));
    QVERIFY(!path.isEmpty());
    const QImage image(path);
    QVERIFY(!image.isNull());
    // Lightness runs from 0 to 255: a dark row needs 127 or less here, a light row 128 or more.
    const QColor corner = image.pixelColor(image.width() - 2, 2);
    QCOMPARE(corner.lightness() < 128, dark);
    brand()->setProperty("dark", true);
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QStringLiteral("en")));
    l10n()->setProperty("language", QStringLiteral("en"));
  }
};

BRELM_QTEST_MAIN(UiKitGalleryTest)

#include "ui_kit_gallery_test.moc"

}  // namespace BRELM_TEST_FILE
