/*
 * Pins the values that the brand styling gives for each script and brightness: fonts, letter
 * spacing, line heights, colours, blur, control states and themes. The script and the brightness
 * are global settings, so a test sets them first, reads the tokens afterwards, and cleanup puts
 * back Latin and dark. Most tables pair an input with the expected values in named columns, which
 * QTEST compares with the result. Colours are compared as 32-bit numbers with alpha in the top
 * byte, so a change in opacity fails as surely as a change in hue.
 */
#include <QtTest>

#include "app_colors.h"
#include "app_theme.h"
#include "brand.h"
#include "brand_text.h"
#include "glass_theme.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ui::AppColors;
using brelmx::ui::AppTheme;
using brelmx::ui::Brand;
using brelmx::ui::BrandScript;
using brelmx::ui::BrandText;
using brelmx::ui::ControlStates;
using brelmx::ui::GlassTheme;
using brelmx::ui::TextStyle;
using brelmx::ui::UiBrightness;

}  // namespace BRELM_TEST_FILE
// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed above and opened again below. The declared types can then serve as test data columns.
Q_DECLARE_METATYPE(BRELM_TEST_FILE::BrandScript)
Q_DECLARE_METATYPE(BRELM_TEST_FILE::UiBrightness)
namespace BRELM_TEST_FILE {

namespace {
quint32 argb(const QColor& c) { return c.rgba(); }
// Builds the expected colour from an opacity, rounding to the nearest alpha step: 0.08 * 255 =
// 20.4 gives 20, so at(0xFFFFFF, 0.08) is 0x14FFFFFF. The mask drops any alpha bits already in
// rgb.
quint32 at(quint32 rgb, double opacity) {
  return (static_cast<quint32>(qRound(opacity * 255)) << 24) | (rgb & 0xFFFFFF);
}
}  // namespace

class BrandTokensTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function and after each data row, also when one fails, so a
  // script or brightness set by one row cannot leak into the next.
  void cleanup() {
    Brand::setScript(BrandScript::latin);
    AppColors::setUiBrightness(UiBrightness::dark);
  }

  // Letter spacing for a given text: the script's tracking, and none at all for Arabic-script
  // letters, whose joins it would break, even in the Latin script that Urdu uses for its fonts.
  void trackingOfAText_data() {
    QTest::addColumn<BrandScript>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("spacing");
    QTest::newRow("latin text, latin script") << BrandScript::latin << "CONNECTED" << 1.5;
    QTest::newRow("urdu text, latin script") << BrandScript::latin << QString::fromUtf8("محفوظ") << 0.0;
    // A single Arabic-script word is enough to drop the spacing for the whole text, the Latin
    // letters included.
    QTest::newRow("mixed text, latin script") << BrandScript::latin << QString::fromUtf8("VPN محافظت") << 0.0;
    QTest::newRow("latin text, persian script") << BrandScript::persian << "CONNECTED" << 0.0;
    QTest::newRow("persian text, persian script") << BrandScript::persian << QString::fromUtf8("محافظت شده") << 0.0;
  }
  void trackingOfAText() {
    QFETCH(BrandScript, script);
    QFETCH(QString, text);
    Brand::setScript(script);
    QTEST(Brand::track(1.5, text), "spacing");
  }

  // Qt Test runs the slots in the order they are declared, so this one follows rows that end in
  // the Persian script and relies on cleanup having restored Latin.
  void defaultsAreDarkLatin() {
    QCOMPARE(argb(Brand::text()), 0xFFF5F6F8u);
    QCOMPARE(Brand::fontSans(), QStringLiteral("IBM Plex Sans"));
    QCOMPARE(Brand::scriptName(Brand::script()), QStringLiteral("BrandScript.latin"));
  }

  void scriptForLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<BrandScript>("script");
    QTest::newRow("fa") << "fa" << BrandScript::persian;
    QTest::newRow("ar") << "ar" << BrandScript::arabic;
    // Urdu is written in Arabic letters but keeps the Latin script setting, so the script alone
    // cannot decide letter spacing; that is why Brand::track can also take the text.
    QTest::newRow("ur stays latin") << "ur" << BrandScript::latin;
    QTest::newRow("en") << "en" << BrandScript::latin;
  }
  void scriptForLanguage() {
    QFETCH(QString, code);
    QFETCH(BrandScript, script);
    QCOMPARE(Brand::scriptForLanguage(code), script);
  }

  void metricsByScript_data() {
    QTest::addColumn<BrandScript>("script");
    QTest::addColumn<QString>("sans");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("mono");
    // The weight that comes back when a heading asks for 800, and below it the spacing that comes
    // back when -0.3 is asked for. Arabic lowers the first to 700, and both non-Latin scripts turn
    // the second into 0.
    QTest::addColumn<int>("weight800");
    QTest::addColumn<double>("track");
    QTest::addColumn<double>("body");
    QTest::addColumn<double>("h2Height");
    QTest::addColumn<bool>("uiLineHeight");
    QTest::newRow("latin") << BrandScript::latin << "IBM Plex Sans" << "Archivo" << "IBM Plex Mono" << 800 << -0.3 << 1.5
                           << 1.2 << false;
    QTest::newRow("arabic") << BrandScript::arabic << "IBM Plex Sans Arabic" << "IBM Plex Sans Arabic"
                            << "IBM Plex Sans Arabic Figures" << 700 << 0.0 << 1.8 << 1.35 << true;
    QTest::newRow("persian") << BrandScript::persian << "Vazirmatn" << "Vazirmatn" << "Vazirmatn Figures" << 800 << 0.0 << 1.8
                             << 1.35 << true;
  }
  void metricsByScript() {
    QFETCH(BrandScript, script);
    Brand::setScript(script);
    QTEST(Brand::fontSans(), "sans");
    QTEST(Brand::fontDisplay(), "display");
    QTEST(Brand::fontMono(), "mono");
    QTEST(BrandText::heading(24, {}, 800).weight, "weight800");
    QTEST(Brand::track(-0.3), "track");
    QTEST(BrandText::body().lineHeight.value(), "body");
    QTEST(BrandText::h2(20).lineHeight.value(), "h2Height");
    QTEST(Brand::uiLineHeight().has_value(), "uiLineHeight");
    // A title has a line height of its own exactly when the script defines one for the interface;
    // in Latin both stay unset.
    QCOMPARE(BrandText::title().lineHeight.has_value(), Brand::uiLineHeight().has_value());
    // Letter spacing is 0 outside Latin whatever the style asks for.
    if (script != BrandScript::latin) {
      QCOMPARE(BrandText::label(12).letterSpacing, 0.0);
      QCOMPARE(BrandText::mono(12).letterSpacing, 0.0);
      QCOMPARE(BrandText::heading(30).letterSpacing, 0.0);
    }
  }

  void displayHeight_data() {
    QTest::addColumn<BrandScript>("script");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::newRow("latin keeps") << BrandScript::latin << 1.1 << 1.1;
    // The non-Latin scripts treat 1.35 as a floor: 1.1 rises to 1.35, while 1.6 in the next row is
    // already above it and stays. Latin passes 1.1 through.
    QTest::newRow("arabic raises") << BrandScript::arabic << 1.1 << 1.35;
    QTest::newRow("persian keeps larger") << BrandScript::persian << 1.6 << 1.6;
  }
  void displayHeight() {
    QFETCH(BrandScript, script);
    QFETCH(double, in);
    Brand::setScript(script);
    QTEST(Brand::displayHeight(in), "out");
    // NaN must come out as NaN in every script, not be replaced by the floor. It never equals
    // itself, so an ordinary comparison could not check this.
    QVERIFY(std::isnan(Brand::displayHeight(std::nan(""))));
  }

  void colourTokens_data() {
    QTest::addColumn<UiBrightness>("brightness");
    QTest::addColumn<quint32>("text2");
    QTest::addColumn<quint32>("surface");
    QTest::addColumn<quint32>("border");
    QTest::addColumn<quint32>("glassFill");
    QTest::addColumn<quint32>("glassBorder");
    QTest::addColumn<quint32>("bottomEdge");
    QTest::addColumn<quint32>("accentPill");
    QTest::addColumn<double>("blur");
    // The bottom edge is fully transparent in the dark theme, where the light one has white at
    // 0.55. The accent pill is written out whole: its alpha byte 0x24 is 36 of 255, about 0.14.
    QTest::newRow("dark") << UiBrightness::dark << 0xFF9A9CA6u << 0xFF131316u << at(0xFFFFFF, 0.1) << at(0xFFFFFF, 0.08)
                          << at(0xFFFFFF, 0.18) << 0x00000000u << 0x24C6FF3Du << 24.0;
    QTest::newRow("light") << UiBrightness::light << 0xFF5A5C66u << 0xFFFFFFFFu << at(0x12121C, 0.1)
                           << at(0xFFFFFF, 0.55) << at(0x12121C, 0.08) << at(0xFFFFFF, 0.55) << 0x3396C414u << 22.0;
  }
  void colourTokens() {
    QFETCH(UiBrightness, brightness);
    // The tokens read the current brightness when they are called, so it has to be set before the
    // first one is read.
    AppColors::setUiBrightness(brightness);
    QTEST(argb(Brand::text2()), "text2");
    QTEST(argb(Brand::surface()), "surface");
    QTEST(argb(Brand::border()), "border");
    QTEST(argb(Brand::glassFill()), "glassFill");
    QTEST(argb(Brand::glassBorder()), "glassBorder");
    QTEST(argb(Brand::bottomEdge()), "bottomEdge");
    QTEST(argb(AppColors::accentPill()), "accentPill");
    QTEST(Brand::blur().sigmaX, "blur");
    // The default body colour follows the brightness.
    QTEST(argb(BrandText::body().color), "text2");
    QCOMPARE(BrandText::body().size, 16.0);
    QCOMPARE(BrandText::body().weight, 400);
  }

  void saturationMatrixRows() {
    // The matrix has four rows of five values, stored row by row, so indexes 0, 6, 12 and 18 are
    // its diagonal. For 1.55 the first is 0.213 * -0.55 + 1.55 = 1.43285. Alpha, the last, stays
    // at 1.
    const auto m = Brand::saturate(1.55);
    QCOMPARE(m[0], 0.213 * (1 - 1.55) + 1.55);
    QCOMPARE(m[6], 0.715 * (1 - 1.55) + 1.55);
    QCOMPARE(m[12], 0.072 * (1 - 1.55) + 1.55);
    QCOMPARE(m[18], 1.0);
    // A saturation of 1 is the identity.
    const auto id = Brand::saturate(1.0);
    // At a saturation of 1 the (1 - s) part vanishes, leaving 1 on the diagonal and 0 elsewhere,
    // the fifth column of offsets included.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 5; ++c) QCOMPARE(id[r * 5 + c], r == c ? 1.0 : 0.0);
    AppColors::setUiBrightness(UiBrightness::light);
    QCOMPARE(Brand::blurSm().colorMatrix, Brand::saturate(1.5));
  }

  void monoHasTabularFiguresAndCallerColour() {
    const TextStyle style = BrandText::mono(12, QColor(Qt::red));
    QVERIFY(style.tabularFigures);
    QCOMPARE(style.color, QColor(Qt::red));
    QVERIFY(!BrandText::label(12).tabularFigures);
  }

  // The rows fix which state wins when several are set: disabled over pressed, pressed over
  // hovered, and hovered over the resting colour.
  void elevatedButtonStates_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<quint32>("background");
    QTest::newRow("dark rest") << true << false << false << false << 0xFFC6FF3Du;
    QTest::newRow("dark hovered") << true << false << false << true << 0xFFB2E82Fu;
    QTest::newRow("dark pressed wins over hover") << true << false << true << true << 0xFF9CCF26u;
    QTest::newRow("dark disabled wins over pressed") << true << true << true << false << 0xFF1C1C21u;
    QTest::newRow("light pressed") << false << false << true << false << 0xFF97CC22u;
    QTest::newRow("light disabled") << false << true << false << false << 0xFFECEDE7u;
  }
  void elevatedButtonStates() {
    QFETCH(bool, dark);
    QFETCH(bool, disabled);
    QFETCH(bool, pressed);
    QFETCH(bool, hovered);
    ControlStates s;
    s.disabled = disabled;
    s.pressed = pressed;
    s.hovered = hovered;
    QTEST(argb(AppTheme::elevatedBackground(dark, s)), "background");
  }

  void switchTrackLimeOnlyWhenSelectedAndEnabled() {
    ControlStates selected;
    selected.selected = true;
    QCOMPARE(argb(AppTheme::switchTrack(true, selected)), 0xFFC6FF3Du);
    // The selected flag stays set here, so this shows that disabled overrides it for both the
    // track and the thumb.
    selected.disabled = true;
    QCOMPARE(argb(AppTheme::switchTrack(true, selected)), 0xFF1C1C21u);
    QCOMPARE(argb(AppTheme::switchThumb(true, selected)), 0xFF6F717Cu);
  }

  void themesDiffer() {
    // Both themes are built while the brightness is light, so the dark theme's own snack bar
    // background below cannot come from the current brightness.
    AppColors::setUiBrightness(UiBrightness::light);
    const auto dark = AppTheme::darkTheme();
    const auto light = AppTheme::lightTheme();
    QCOMPARE(argb(light.inputFocusedBorder), 0xFF8FBF1Eu);
    QCOMPARE(argb(light.inputErrorBorder), 0xFFE0354Au);
    // The general error colour is the same in both themes; only the light theme's input error
    // border, checked above, uses the darker red.
    QCOMPARE(argb(light.error), 0xFFFF5C6Cu);
    QCOMPARE(argb(dark.error), 0xFFFF5C6Cu);
    QCOMPARE(argb(dark.snackBarBackground), 0xFF1C1C21u);
    QCOMPARE(argb(light.snackBarBackground), 0xFF131316u);
    QCOMPARE(argb(light.snackBarText), 0xFFF5F6F8u);
    QCOMPARE(argb(dark.snackBarText), 0xFFF5F6F8u);
    QCOMPARE(argb(light.bodyMediumText), 0xFF5A5C66u);
  }

  void themeFontFollowsScript() {
    Brand::setScript(BrandScript::persian);
    // The display family is handed to the theme explicitly, after the script is set, because
    // fontDisplay answers for the script in force at that moment. Ending on Latin leaves Archivo
    // in place, as cleanup does not reset this setting.
    AppTheme::setDisplayFamily(Brand::fontDisplay());
    QCOMPARE(AppTheme::darkTheme().displayFamily, QStringLiteral("Vazirmatn"));
    Brand::setScript(BrandScript::latin);
    AppTheme::setDisplayFamily(Brand::fontDisplay());
    QCOMPARE(AppTheme::lightTheme().displayFamily, QStringLiteral("Archivo"));
  }

  void glassThemeValues() {
    QCOMPARE(argb(GlassTheme::glassBorderColor(false)), at(0x08080A, 0.08));
    QCOMPARE(argb(GlassTheme::glassColor(true)), at(0xFFFFFF, 0.08));
    QCOMPARE(GlassTheme::blurFilter().sigmaX, 20.0);
    QCOMPARE(GlassTheme::blurFilterHeavy().sigmaY, 30.0);
    QCOMPARE(GlassTheme::pillGlassDecoration(true).radius, 38.0);
    QVERIFY(GlassTheme::circularGlassDecoration(true, true).circle);
    const auto top = GlassTheme::topGradient();
    QCOMPARE(top.size(), 6);
    // The gradient's alpha runs from 35 at the first of its six stops down to 0 at the last, so it
    // fades out completely.
    QCOMPARE(top.first().color.alpha(), 35);
    QCOMPARE(top.last().color.alpha(), 0);
    QCOMPARE(GlassTheme::bottomGradient().first().color.alpha(), 38);
    QCOMPARE(GlassTheme::positionName(brelmx::ui::GlassGradientPosition::bottom),
             QStringLiteral("GlassGradientPosition.bottom"));
  }
};

BRELM_QTEST_GUILESS_MAIN(BrandTokensTest)

#include "brand_tokens_test.moc"

}  // namespace BRELM_TEST_FILE
