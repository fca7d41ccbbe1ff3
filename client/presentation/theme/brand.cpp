/*
 * Computes design tokens from two pieces of process-wide state: the script kept here, which
 * decides fonts, weights, spacing and line heights, and the brightness kept in AppColors, which
 * decides colours and glass effects. Neither setter notifies anyone, so values read earlier stay
 * as they were until their reader asks again.
 */
#include "brand.h"

#include <cmath>

#include "app_colors.h"
#include "palette.h"

namespace brelmx::ui {

namespace {
BrandScript g_script = BrandScript::latin;

QColor white() { return palette::white.now(); }
}  // namespace

BrandScript Brand::script() { return g_script; }
void Brand::setScript(BrandScript script) { g_script = script; }

// The whole code is compared, case included: "ar" gives arabic, but "ar-EG" gives latin.
BrandScript Brand::scriptForLanguage(const QString& languageCode) {
  if (languageCode == QLatin1String("fa")) return BrandScript::persian;
  if (languageCode == QLatin1String("ar")) return BrandScript::arabic;
  return BrandScript::latin;
}

QString Brand::scriptName(BrandScript script) {
  switch (script) {
    case BrandScript::latin: return QStringLiteral("BrandScript.latin");
    case BrandScript::arabic: return QStringLiteral("BrandScript.arabic");
    case BrandScript::persian: return QStringLiteral("BrandScript.persian");
  }
  // Reached only by a value outside the enumerators.
  return {};
}

QString Brand::fontSans() {
  switch (g_script) {
    case BrandScript::arabic: return QStringLiteral("IBM Plex Sans Arabic");
    case BrandScript::persian: return QStringLiteral("Vazirmatn");
    case BrandScript::latin: break;
  }
  return QStringLiteral("IBM Plex Sans");
}

// Only the latin script has a separate display family; the other two use their sans family for
// headings too.
QString Brand::fontDisplay() {
  return g_script == BrandScript::latin ? QStringLiteral("Archivo") : fontSans();
}

QString Brand::fontMono() {
  // Figures must keep their width as readings change: the Arabic-script families draw proportional
  // ones, so their mono text starts with the digits-only companion of even-width figures.
  switch (g_script) {
    case BrandScript::arabic: return QStringLiteral("IBM Plex Sans Arabic Figures");
    case BrandScript::persian: return QStringLiteral("Vazirmatn Figures");
    case BrandScript::latin: break;
  }
  return QStringLiteral("IBM Plex Mono");
}

// Caps arabic at 700: 800 becomes 700 and 600 stays, while persian and latin keep 800.
int Brand::weight(int weight) {
  return g_script == BrandScript::arabic && weight > 700 ? 700 : weight;
}

qreal Brand::track(qreal value) { return g_script == BrandScript::latin ? value : 0.0; }

// The text is checked first, so an Arabic-script name in a latin interface gets no spacing; other
// text still follows the interface script.
qreal Brand::track(qreal value, const QString& text) { return arabicScript(text) ? 0.0 : track(value); }

// One Arabic letter is enough, so mixed text counts as Arabic; empty text does not.
bool Brand::arabicScript(const QString& text) {
  for (const QChar c : text) {
    if (c.script() == QChar::Script_Arabic) return true;
  }
  return false;
}

qreal Brand::bodyHeight() { return g_script == BrandScript::latin ? 1.5 : 1.8; }

// Raises tight heights to 1.35 outside latin: 1.1 becomes 1.35 and 1.5 stays. NaN is passed
// through by its own test, since it would fail the comparison and come out as 1.35.
qreal Brand::displayHeight(qreal value) {
  if (g_script == BrandScript::latin || std::isnan(value) || value >= 1.35) return value;
  return 1.35;
}

// No value means that latin text keeps its font's own line height.
std::optional<qreal> Brand::uiLineHeight() {
  if (g_script == BrandScript::latin) return std::nullopt;
  return 1.35;
}

QColor Brand::text() { return palette::text.now(); }
QColor Brand::text2() { return palette::text2.now(); }
QColor Brand::text3() { return palette::text3.now(); }
QColor Brand::bg() { return palette::page.now(); }
QColor Brand::surface() { return palette::surface.now(); }
QColor Brand::surface2() { return palette::raised.now(); }
QColor Brand::border() { return withOpacity(palette::outline.now(), 0.1); }
QColor Brand::navActive() { return palette::accent.now(); }
// The same opacities as AppTheme::activePill(), but for the current brightness; change the two
// together.
QColor Brand::navActivePill() { return withOpacity(palette::accentPill.now(), dark() ? 0.14 : 0.2); }
QColor Brand::limeHover() { return palette::accentHover.now(); }
QColor Brand::limePressed() { return palette::accentPressed.now(); }
QColor Brand::pinkInk() { return palette::pinkInk.now(); }
QColor Brand::onPink() { return palette::onPink.now(); }
QColor Brand::danger() { return palette::danger.now(); }
QColor Brand::onDanger() { return palette::onDanger.now(); }

QColor Brand::glassFill() { return withOpacity(palette::glassVeil.now(), dark() ? 0.08 : 0.55); }
QColor Brand::glassBorder() { return withOpacity(palette::glassEdge.now(), dark() ? 0.18 : 0.08); }
QColor Brand::topEdge() { return withOpacity(white(), dark() ? 0.35 : 0.9); }
// The dark theme keeps the token's own alpha; only the light one replaces it.
QColor Brand::bottomEdge() { return dark() ? palette::bottomEdge.now() : withOpacity(palette::bottomEdge.now(), 0.55); }
qreal Brand::glassBlur() { return dark() ? 24 : 22; }

QVector<BoxShadow> Brand::shadow() {
  if (dark()) return {BoxShadow{palette::shadow.now(), 0, 24, 50, 0}};
  return {BoxShadow{palette::shadow.now(), 0, 18, 40, 0}};
}

BackdropFilter Brand::blur() {
  const qreal sigma = glassBlur();
  return BackdropFilter{sigma, sigma, saturate(dark() ? 1.55 : 1.5)};
}

// Half the dark theme's blur radius, the same in both themes, with the saturation of blur().
BackdropFilter Brand::blurSm() { return BackdropFilter{12, 12, saturate(dark() ? 1.55 : 1.5)}; }

// The weights r, g and b add up to 1, so each colour row does too and greys keep their value. With
// s = 1 the matrix changes nothing, and with s = 0 all three rows are equal and give grey. For s =
// 1.5 the first row is 1.3935, -0.3575, -0.036, which again adds up to 1. The last row passes
// alpha through.
std::array<qreal, 20> Brand::saturate(qreal s) {
  const qreal r = 0.213, g = 0.715, b = 0.072;
  return {r * (1 - s) + s, g * (1 - s),     b * (1 - s),     0, 0,  //
          r * (1 - s),     g * (1 - s) + s, b * (1 - s),     0, 0,  //
          r * (1 - s),     g * (1 - s),     b * (1 - s) + s, 0, 0,  //
          0,               0,               0,               1, 0};
}

bool Brand::dark() { return AppColors::isDark(); }
bool Brand::rtlScript() { return g_script != BrandScript::latin; }

// Replaces the alpha instead of multiplying it, so a token's own transparency is lost; the
// caller's colour is untouched, being passed by value.
QColor Brand::withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}

}  // namespace brelmx::ui
