/*
 * Serves the brand's colours, fonts and text metrics to QML by forwarding nearly every getter to
 * Brand, BrandRoles or the palette at the moment of the call. The brightness and the script live
 * in process-wide settings; the object itself holds only the theme. The two calls that change a
 * setting, setDark() and applyLanguage(), follow one order: write the setting, rebuild the theme,
 * emit changed(). Bindings then read the getters again and find the new values. A few methods
 * compute something here: textStyle() packs a style into a map, while contentOn() and darken() do
 * colour arithmetic.
 */
#include "brand_qml.h"

#include "app_colors.h"
#include "app_theme.h"
#include "brand.h"
#include "brand_roles.h"
#include "brand_text.h"
#include "palette.h"

#include <cmath>

namespace brelmx::ui {

// The theme is a child, so QML never takes it for its own.
BrandQml::BrandQml(QObject* parent) : QObject(parent), m_theme(this) {}

// Read from AppColors on each call; no copy is kept here that could fall out of step with the
// setting.
bool BrandQml::dark() const { return AppColors::isDark(); }

// Stores the brightness process-wide, so C++ code that reads AppColors sees the switch too.
void BrandQml::setDark(bool dark) {
  // Writing the value already in force stops here, so it costs no theme rebuild and does not
  // re-evaluate the bindings.
  if (dark == AppColors::isDark()) return;
  AppColors::setUiBrightness(dark ? UiBrightness::dark : UiBrightness::light);
  m_theme.rebuild();
  // Emitted last: bindings re-read their tokens during this signal, and by then both the
  // brightness and the rebuilt theme must be in place.
  emit changed();
}

QString BrandQml::script() const { return Brand::scriptName(Brand::script()); }

// Works for a repeated language as well: there is no check for an unchanged script, so each call
// rebuilds the theme and signals.
void BrandQml::applyLanguage(const QString& languageCode) {
  // The script has to be set before the fonts are asked for, because the families returned below
  // follow it. In the other order the theme would keep the families of the previous language.
  Brand::setScript(Brand::scriptForLanguage(languageCode));
  AppTheme::setSansFamily(Brand::fontSans());
  AppTheme::setDisplayFamily(Brand::fontDisplay());
  m_theme.rebuild();
  emit changed();
}

int BrandQml::weight(int weight) const { return Brand::weight(weight); }
qreal BrandQml::track(qreal value) const { return Brand::track(value); }
// The arguments swap places here: QML passes the text first, Brand::track() takes the spacing
// first.
qreal BrandQml::trackText(const QString& text, qreal value) const { return Brand::track(value, text); }

// Names are matched exactly and with case, so "Title" lands in the plain style of the last branch.
// The style is worked out at call time from the script and theme in force, and the map returned is
// a snapshot that does not update itself.
QVariantMap BrandQml::textStyle(const QString& name, qreal size) const {
  TextStyle style;
  // Only the size is passed on; the {} arguments further down leave the colour unset, so each
  // style brings its own default colour and weight.
  if (name == QLatin1String("heading")) style = BrandText::heading(size);
  else if (name == QLatin1String("h2")) style = BrandText::h2(size);
  else if (name == QLatin1String("title")) style = BrandText::title({}, size);
  else if (name == QLatin1String("body")) style = BrandText::body({}, size);
  else if (name == QLatin1String("label")) style = BrandText::label(size);
  else if (name == QLatin1String("mono")) style = BrandText::mono(size);
  else {
    // Weight, letter spacing and tabular figures are not assigned here and keep the values a new
    // TextStyle starts with.
    style.family = Brand::fontSans();
    style.size = size;
    style.lineHeight = Brand::uiLineHeight();
    style.color = Brand::text();
  }
  // The keys are what QML reads, so renaming one breaks its users without a compile error. An
  // unset line height becomes 1.0, since the map needs a plain number.
  return {{QStringLiteral("family"), style.family},
          {QStringLiteral("size"), style.size},
          {QStringLiteral("weight"), style.weight},
          {QStringLiteral("letterSpacing"), style.letterSpacing},
          {QStringLiteral("lineHeight"), style.lineHeight.value_or(1.0)},
          {QStringLiteral("color"), style.color},
          {QStringLiteral("tabularFigures"), style.tabularFigures}};
}
qreal BrandQml::displayHeight(qreal value) const { return Brand::displayHeight(value); }
QColor BrandQml::withOpacity(const QColor& color, qreal opacity) const { return Brand::withOpacity(color, opacity); }

// Uses the WCAG relative luminance and ignores the alpha of the fill, so a translucent colour is
// judged as if it were opaque.
QColor BrandQml::contentOn(const QColor& fill) const {
  // Undoes the sRGB transfer curve: near black it is a straight line, above that a power curve. A
  // channel of 0.5 comes out at about 0.21, which is why a middle grey counts as dark.
  auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  // The weights add up to 1, so white gives 1 and black 0. Pure green reaches 0.7152 and gets the
  // dark content colour; pure red stops at 0.2126 and gets white.
  const float luminance =
      0.2126f * channel(fill.redF()) + 0.7152f * channel(fill.greenF()) + 0.0722f * channel(fill.blueF());
  return (luminance >= 0.5f ? palette::shade : palette::white).now();
}

// Scales the three colour channels by the same factor and keeps alpha. With a fraction of 0.2 a
// channel of 0.5 becomes 0.4; 0 leaves the colour as it is and 1 gives black. The fraction is not
// clamped, so callers keep it between 0 and 1.
QColor BrandQml::darken(const QColor& color, qreal fraction) const {
  const auto f = static_cast<float>(1.0 - fraction);
  return QColor::fromRgbF(color.redF() * f, color.greenF() * f, color.blueF() * f, color.alphaF());
}

QString BrandQml::fontSans() const { return Brand::fontSans(); }
QString BrandQml::fontDisplay() const { return Brand::fontDisplay(); }
QString BrandQml::fontMono() const { return Brand::fontMono(); }
qreal BrandQml::bodyHeight() const { return Brand::bodyHeight(); }
// The line height is optional in Brand but a plain number in QML, so an unset one reads as 1.0, as
// in textStyle().
qreal BrandQml::uiLineHeight() const { return Brand::uiLineHeight().value_or(1.0); }
QColor BrandQml::text() const { return Brand::text(); }
QColor BrandQml::text2() const { return Brand::text2(); }
QColor BrandQml::text3() const { return Brand::text3(); }
QColor BrandQml::bg() const { return Brand::bg(); }
QColor BrandQml::surface() const { return Brand::surface(); }
QColor BrandQml::surface2() const { return Brand::surface2(); }
QColor BrandQml::border() const { return Brand::border(); }
QColor BrandQml::navActive() const { return Brand::navActive(); }
QColor BrandQml::navActivePill() const { return Brand::navActivePill(); }
QColor BrandQml::limeHover() const { return Brand::limeHover(); }
QColor BrandQml::limePressed() const { return Brand::limePressed(); }
QColor BrandQml::pinkInk() const { return Brand::pinkInk(); }
QColor BrandQml::onPink() const { return Brand::onPink(); }
QColor BrandQml::danger() const { return Brand::danger(); }
QColor BrandQml::onDanger() const { return Brand::onDanger(); }
QColor BrandQml::glassFill() const { return Brand::glassFill(); }
QColor BrandQml::glassBorder() const { return Brand::glassBorder(); }
QColor BrandQml::topEdge() const { return Brand::topEdge(); }
QColor BrandQml::bottomEdge() const { return Brand::bottomEdge(); }
qreal BrandQml::glassBlur() const { return Brand::glassBlur(); }
// This and the next two getters describe the first entry of Brand::shadow() only. That list must
// never be empty, because first() has no fallback.
QColor BrandQml::shadowColor() const { return Brand::shadow().first().color; }
qreal BrandQml::shadowOffsetY() const { return Brand::shadow().first().dy; }
qreal BrandQml::shadowBlur() const { return Brand::shadow().first().blurRadius; }
qreal BrandQml::saturation() const { return Brand::dark() ? 1.55 : 1.5; }

QColor BrandQml::ink() const { return BrandRoles::ink(); }
QColor BrandQml::paper() const { return BrandRoles::paper(); }
QColor BrandQml::muted() const { return BrandRoles::muted(); }
QColor BrandQml::mutedStrong() const { return BrandRoles::mutedStrong(); }
QColor BrandQml::inactive() const { return BrandRoles::inactive(); }
QColor BrandQml::faint() const { return BrandRoles::faint(); }
QColor BrandQml::faintStrong() const { return BrandRoles::faintStrong(); }
QColor BrandQml::hairline() const { return BrandRoles::hairline(); }
QColor BrandQml::recessed() const { return BrandRoles::recessed(); }
QColor BrandQml::success() const { return BrandRoles::success(); }
QColor BrandQml::neutral() const { return BrandRoles::neutral(); }
QColor BrandQml::subtle() const { return BrandRoles::subtle(); }
QColor BrandQml::sheetSecondaryText() const { return palette::sheetSecondaryText.now(); }
QColor BrandQml::dialogSecondaryText() const { return palette::dialogSecondaryText.now(); }
// Takes the brightness from the argument, not from the theme in force, so a box can stay dark on a
// light page.
QColor BrandQml::surfaceIn(bool dark) const { return palette::surface.in(dark); }
// The default fallback is the colour tone() gives for "accent", so an unknown name looks like the
// accent.
QColor BrandQml::tone(bool, const QString& name) const { return BrandRoles::tone(name, Brand::navActive()); }
QColor BrandQml::tone(bool, const QString& name, const QColor& fallback) const {
  return BrandRoles::tone(name, fallback);
}
// Here an unknown name gives the lime fill, while "accent" is a known tone and resolves to
// navActive through BrandRoles::tone().
QColor BrandQml::toneFill(bool, const QString& name) const { return BrandRoles::toneFill(name, BrandConstants::lime()); }
QColor BrandQml::toneFill(bool, const QString& name, const QColor& fallback) const {
  return BrandRoles::toneFill(name, fallback);
}

// These eight colours are read at the dark brightness whatever the theme is. They therefore never
// change, which the CONSTANT properties that expose them rely on.
QColor BrandQml::scrim() const { return palette::scrim.in(true); }
QColor BrandQml::modalScrim() const { return palette::modalScrim.in(true); }
QColor BrandQml::viewfinderMask() const { return palette::viewfinderMask.in(true); }
QColor BrandQml::coachmarkScrim() const { return palette::coachmarkScrim.in(true); }
QColor BrandQml::optionChosenFill() const { return palette::optionChosenFill.in(true); }
QColor BrandQml::optionChosenBorder() const { return palette::optionChosenBorder.in(true); }
QColor BrandQml::accentTint() const { return palette::accentTint.in(true); }
QColor BrandQml::pinkTint() const { return palette::pinkTint.in(true); }
// From here on the caller's flag picks the brightness, so a binding follows a theme switch only
// through the flag it passes.
QColor BrandQml::updateCardIn(bool dark) const { return palette::updateCard.in(dark); }
QColor BrandQml::updateBannerIn(bool dark) const { return palette::updateBanner.in(dark); }
QColor BrandQml::snackVeilIn(bool dark) const { return palette::snackVeil.in(dark); }
QColor BrandQml::headerFadeTopIn(bool dark) const { return palette::headerFadeTop.in(dark); }
QColor BrandQml::headerFadeMiddleIn(bool dark) const { return palette::headerFadeMiddle.in(dark); }
QColor BrandQml::headerFadeBottomIn(bool dark) const { return palette::headerFadeBottom.in(dark); }
QColor BrandQml::headerRuleIn(bool dark) const { return palette::headerRule.in(dark); }
QColor BrandQml::headerButtonIn(bool dark) const { return palette::headerButton.in(dark); }
QColor BrandQml::tileFillIn(bool dark) const { return palette::tileFill.in(dark); }
QColor BrandQml::tileBorderIn(bool dark) const { return palette::tileBorder.in(dark); }
QColor BrandQml::stepTrackIn(bool dark) const { return palette::stepTrack.in(dark); }
QColor BrandQml::optionFillIn(bool dark) const { return palette::optionFill.in(dark); }
QColor BrandQml::optionBorderIn(bool dark) const { return palette::optionBorder.in(dark); }
QColor BrandQml::radioRingIn(bool dark) const { return palette::radioRing.in(dark); }

}  // namespace brelmx::ui
