#include <QDirIterator>
#include <QQuickStyle>
#include <QRegularExpression>

#include "ui_kit_qml_case.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::centre;
using brelmx::testing::uiKitFixture;

namespace {
// `over` laid with the opacity of its alpha on the opaque `under`.
QRgb blend(QRgb under, QRgb over) {
  const double a = qAlpha(over) / 255.0;
  auto mix = [a](int u, int o) { return qRound(u * (1 - a) + o * a); };
  return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)), mix(qBlue(under), qBlue(over)));
}
bool near(QRgb a, QRgb b) {
  return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3 && qAbs(qBlue(a) - qBlue(b)) <= 3;
}
QString hex(QRgb c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

// The glass of the style's popups: the glass fill over the opaque surface.
QRgb popupGlass(bool dark) { return dark ? blend(0xFF131316, 0x14FFFFFF) : blend(0xFFFFFFFF, 0x8CFFFFFF); }
}  // namespace

// The app's own controls style, chosen even where QT_QUICK_CONTROLS_STYLE names another (the UI
// suite sets Basic): every control draws in the theme's colours, dark and light, read from the
// frame as shown. Then the brand text styles of AppText per script.
class UiKitStyleTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { createHarness(); }
  void cleanup() {
    brand()->setProperty("dark", true);
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, QStringLiteral("en")));
    destroyHarness();
  }

  void controlsDrawInTheThemeColours_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<uint>("dark");
    QTest::addColumn<uint>("light");
    const double mid = -1000;  // the middle of the item's side
    QTest::newRow("button fill") << "button" << 6.0 << mid << 0xFFC6FF3Du << 0xFFC6FF3Du;
    QTest::newRow("switch on track") << "switchOn" << 12.0 << mid << 0xFFC6FF3Du << 0xFFC6FF3Du;
    QTest::newRow("switch off track") << "switchOff" << 46.0 << mid << 0xFF1C1C21u << 0xFFECEDE7u;
    QTest::newRow("focused field border") << "focusedField" << mid << 1.0 << 0xFFC6FF3Du << 0xFF8FBF1Eu;
    QTest::newRow("idle field border") << "idleField" << mid << 0.0 << 0xFF2A2A30u << 0xFFDCDDE1u;
    QTest::newRow("idle field fill") << "idleField" << -8.0 << mid << 0xFF131316u << 0xFFFFFFFFu;
    QTest::newRow("field in error") << "errorField" << mid << 1.0 << 0xFFFF5C6Cu << 0xFFE0354Au;
    QTest::newRow("slider active track") << "slider" << 12.0 << mid << 0xFFC6FF3Du << 0xFFC6FF3Du;
    QTest::newRow("slider inactive track") << "slider" << -12.0 << mid << 0xFF1C1C21u << 0xFFECEDE7u;
    QTest::newRow("combo box outline") << "combo" << mid << 0.0 << 0xFF2A2A30u << 0xFFDCDDE1u;
    QTest::newRow("tab indicator") << "tabOne" << mid << -1.0 << 0xFFC6FF3Du << 0xFF5C8A00u;
    QTest::newRow("checked checkbox") << "checkBox" << 12.0 << mid << 0xFFC6FF3Du << 0xFFC6FF3Du;
    QTest::newRow("progress bar") << "progress" << 4.0 << mid << 0xFFC6FF3Du << 0xFF5C8A00u;
    QTest::newRow("progress track") << "progress" << -4.0 << mid << 0xFF1C1C21u << 0xFFECEDE7u;
    QTest::newRow("scroll bar thumb") << "scrollBar" << mid << 8.0 << blend(0xFF08080A, 0xBF6F717C)
                                      << blend(0xFFF4F5F1, 0xBF8A8C96);
  }
  void controlsDrawInTheThemeColours() {
    QFETCH(QString, control);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(uint, dark);
    QFETCH(uint, light);
    QCOMPARE(QQuickStyle::name(), QStringLiteral("BrelmX.Style"));
    QCOMPARE(m_harness->show(uiKitFixture("StyleFixture.qml")), QString());
    m_harness->view().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&m_harness->view()));
    call("focusField");
    QTRY_VERIFY(item("focusedField")->hasActiveFocus());
    for (const bool isDark : {true, false}) {
      brand()->setProperty("dark", isDark);
      QQuickItem* shown = item(qPrintable(control));
      QVERIFY(shown);
      QTest::qWait(250);  // the colour animations settle
      QVERIFY(nextFrame());
      const qreal px = x == -1000 ? shown->width() / 2 : x;
      const qreal py = y == -1000 ? shown->height() / 2 : y;
      const QRgb want = isDark ? dark : light;
      const QRgb got = pixelOf(shown, px, py);
      QVERIFY2(near(got, want), qPrintable(QStringLiteral("%1: %2, not %3").arg(isDark ? "dark" : "light", hex(got), hex(want))));
    }
  }

  // Tooltips, menus and dialogs stand on the glass panel, not on the toolkit's white box.
  void popupsAreGlass() {
    QCOMPARE(m_harness->show(uiKitFixture("StyleFixture.qml")), QString());
    QTest::mouseMove(&m_harness->view(), QPoint(400, 5));
    QTest::mouseMove(&m_harness->view(), centre(item("tipText")));
    QTRY_VERIFY(item("tipText")->property("tooltipShown").toBool());
    call("openPopups");
    auto backgroundOf = [this](const char* name) {
      QObject* popup = m_harness->root()->findChild<QObject*>(QLatin1String(name));
      return popup ? popup->property("background").value<QQuickItem*>() : nullptr;
    };
    for (const bool isDark : {true, false}) {
      brand()->setProperty("dark", isDark);
      for (const char* name : {"tipTextTooltip", "menu", "dialog"}) {
        QQuickItem* background = backgroundOf(name);
        QVERIFY2(background && background->isVisible(), name);
        QTRY_VERIFY2(near(pixelOf(background, background->width() / 2, background->height() - 4), popupGlass(isDark)),
                     qPrintable(QStringLiteral("%1 %2: %3").arg(QLatin1String(name), isDark ? "dark" : "light",
                                                                 hex(pixelOf(background, background->width() / 2, background->height() - 4)))));
      }
    }
  }

  // The controls and popups as a person sees them, light and dark, left to right and right to left.
  void screenshots_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("fa") << "fa";
  }
  void screenshots() {
    QFETCH(QString, language);
    QCOMPARE(m_harness->show(uiKitFixture("StyleFixture.qml")), QString());
    l10n()->setProperty("language", language);
    m_harness->view().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&m_harness->view()));
    call("focusField");
    QTest::mouseMove(&m_harness->view(), QPoint(400, 5));
    QTest::mouseMove(&m_harness->view(), centre(item("tipText")));
    QTRY_VERIFY(item("tipText")->property("tooltipShown").toBool());
    call("openPopups");
    themedScreenshots(QStringLiteral("style-controls-%1").arg(language));
    l10n()->setProperty("language", QStringLiteral("en"));
  }

  // Screens import the controls without naming a style, or they would skip the app's own.
  void noClientQmlPinsAControlsStyle() {
    const QRegularExpression pinned(QStringLiteral(R"(^\s*import\s+QtQuick\.Controls\.(?!impl\b)\w+)"),
                                    QRegularExpression::MultilineOption);
    QStringList offenders;
    QDirIterator files(QStringLiteral(BRELMX_CLIENT_DIR), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      QVERIFY(file.open(QIODevice::ReadOnly));
      if (file.fileName().contains(QLatin1String("/presentation/style/"))) continue;
      if (pinned.match(QString::fromUtf8(file.readAll())).hasMatch()) offenders << file.fileName();
    }
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char(' '))));
  }

  // The brand text styles per script: Arabic and Persian take their taller lines (1.35, body 1.8)
  // and their families; letter spacing stays Latin, and never lands on Arabic-script text, Urdu
  // included, whose script is Latin for the fonts.
  void appTextFollowsTheScriptsTypography_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("plainLine");
    QTest::addColumn<double>("bodyLine");
    QTest::addColumn<QString>("labelFamily");
    QTest::addColumn<double>("latinTracking");
    QTest::newRow("en") << "en" << 1.0 << 1.5 << "IBM Plex Mono" << 12 * 0.16;
    QTest::newRow("ur") << "ur" << 1.0 << 1.5 << "IBM Plex Mono" << 12 * 0.16;
    QTest::newRow("fa") << "fa" << 1.35 << 1.8 << "Vazirmatn Figures" << 0.0;
    QTest::newRow("ar") << "ar" << 1.35 << 1.8 << "IBM Plex Sans Arabic Figures" << 0.0;
  }
  void appTextFollowsTheScriptsTypography() {
    QFETCH(QString, language);
    QFETCH(double, plainLine);
    QFETCH(double, bodyLine);
    QFETCH(QString, labelFamily);
    QFETCH(double, latinTracking);
    QCOMPARE(m_harness->show(uiKitFixture("StyleFixture.qml")), QString());
    QMetaObject::invokeMethod(brand(), "applyLanguage", Q_ARG(QString, language));
    l10n()->setProperty("language", language);
    QCOMPARE(item("plainText")->property("lineHeight").toDouble(), plainLine);
    QCOMPARE(item("bodyText")->property("lineHeight").toDouble(), bodyLine);
    const QFont label = item("labelLatin")->property("font").value<QFont>();
    QCOMPARE(label.family(), labelFamily);
    // Fonts keep letter spacing in 1/64 px.
    QVERIFY2(qAbs(label.letterSpacing() - latinTracking) < 1.0 / 32, qPrintable(QString::number(label.letterSpacing())));
    QCOMPARE(item("labelArabicScript")->property("font").value<QFont>().letterSpacing(), 0.0);
  }
};

BRELM_QTEST_MAIN(UiKitStyleTest)

#include "ui_kit_style_test.moc"

}  // namespace BRELM_TEST_FILE
