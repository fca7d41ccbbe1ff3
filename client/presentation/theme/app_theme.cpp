/*
 * Turns palette tokens into a complete ThemeData for the dark or the light theme, and picks the
 * colours of buttons, switches, checkboxes and radios from their state. Nearly every colour is
 * read with an explicit dark flag, so a theme can be built whatever brightness the interface has
 * now. The two font families are shared process state and must be set before a theme is built. The
 * resolvers test states in a fixed order, and the first match wins.
 */
#include "app_theme.h"

#include "brand.h"
#include "palette.h"

namespace brelmx::ui {

namespace {
// Copied into each theme by build(): a later change reaches only themes built after it, and those
// handed out before keep the old family.
QString g_sansFamily = QStringLiteral("IBM Plex Sans");
QString g_displayFamily = QStringLiteral("Archivo");

QColor text(bool dark) { return palette::text.in(dark); }
QColor text2(bool dark) { return palette::text2.in(dark); }
QColor text3(bool dark) { return palette::text3.in(dark); }
QColor lime(bool dark) { return palette::accent.in(dark); }
QColor pink(bool dark) { return palette::pinkInk.in(dark); }
QColor raised(bool dark) { return palette::raised.in(dark); }
// The outline token with its alpha replaced by 0x1A, 26 of 255 or about 10 percent.
QColor white10(bool dark) {
  QColor outline = palette::outline.in(dark);
  outline.setAlpha(0x1A);
  return outline;
}
// Read with a fixed true, so lime surfaces and the ink on them are the same in both themes.
QColor brandLime() { return palette::lime.in(true); }
QColor onLime() { return palette::onLime.in(true); }
const QColor kTransparent = palette::transparent.in(true);
}  // namespace

QString AppTheme::sansFamily() { return g_sansFamily; }
QString AppTheme::displayFamily() { return g_displayFamily; }
void AppTheme::setSansFamily(const QString& family) { g_sansFamily = family; }
void AppTheme::setDisplayFamily(const QString& family) { g_displayFamily = family; }

ThemeData AppTheme::darkTheme() { return build(true); }
ThemeData AppTheme::lightTheme() { return build(false); }

// Several fields are copies of ones assigned higher up (card, inputFill and dialogBackground from
// surface, inputBorder from divider), so the order of assignments matters. The radii are not
// assigned here and keep what ThemeData itself gives them.
ThemeData AppTheme::build(bool dark) {
  ThemeData t;
  t.dark = dark;
  t.fontFamily = g_sansFamily;
  t.displayFamily = g_displayFamily;
  t.primary = brandLime();
  t.onPrimary = onLime();
  t.secondary = palette::brandPink.in(dark);
  t.onSecondary = palette::onPink.in(dark);
  t.error = palette::dangerFill.in(dark);
  t.onError = palette::white.in(dark);
  t.surface = palette::surface.in(dark);
  t.onSurface = text(dark);
  t.background = palette::schemeBackground.in(dark);
  t.onBackground = palette::onSchemeBackground.in(dark);
  t.scaffoldBackground = palette::page.in(dark);
  t.appBarBackground = t.scaffoldBackground;
  t.appBarForeground = text(dark);
  t.card = t.surface;
  t.divider = palette::divider.in(dark);
  t.bodyText = text(dark);
  // The light theme takes the brand token as it reads while the theme is built.
  t.bodyMediumText = dark ? text2(dark) : Brand::text2();
  t.inputFill = t.surface;
  t.inputBorder = t.divider;
  t.inputFocusedBorder = palette::accentFocus.in(dark);
  t.inputErrorBorder = palette::danger.in(dark);
  // Same choice as bodyMediumText: the light branch follows the current interface brightness, not
  // the dark argument.
  t.inputHint = dark ? text2(dark) : Brand::text2();
  t.snackBarBackground = palette::snackBar.in(dark);
  t.snackBarAction = brandLime();
  // The dark theme's text colour in both themes.
  t.snackBarText = text(true);
  t.dialogBackground = t.surface;
  t.bottomSheetBackground = t.surface;
  t.chipBackground = raised(dark);
  t.chipSelected = activePill(dark);
  t.chipSide = white10(dark);
  t.tabIndicator = lime(dark);
  t.tabUnselected = text2(dark);
  t.bottomNavBackground = t.surface;
  t.progress = lime(dark);
  t.progressTrack = raised(dark);
  t.sliderActive = brandLime();
  t.sliderInactive = raised(dark);
  t.sliderOverlay = Brand::withOpacity(brandLime(), 0.12);
  t.sliderValueIndicator = t.surface;
  t.text2 = text2(dark);
  t.text3 = text3(dark);
  return t;
}

// Disabled is tested first, so a disabled button that is also hovered stays raised; pressed comes
// before hovered because a pressed button is usually under the pointer too.
QColor AppTheme::elevatedBackground(bool dark, ControlStates s) {
  if (s.disabled) return raised(dark);
  if (s.pressed) return palette::accentPressed.in(dark);
  if (s.hovered) return palette::accentHover.in(dark);
  return brandLime();
}

QColor AppTheme::elevatedForeground(bool dark, ControlStates s) {
  return s.disabled ? text3(dark) : onLime();
}

QColor AppTheme::textButtonForeground(bool dark, ControlStates s) { return s.disabled ? text3(dark) : pink(dark); }

QColor AppTheme::textButtonOverlay(bool dark, ControlStates s) {
  if (s.pressed) return Brand::withOpacity(pink(dark), 0.14);
  if (s.hovered) return Brand::withOpacity(pink(dark), 0.08);
  return kTransparent;
}

QColor AppTheme::outlinedForeground(bool dark, ControlStates s) { return s.disabled ? text3(dark) : text(dark); }

// Disabled halves the alpha the outline already has: about 0.10 becomes 0.05.
QColor AppTheme::outlinedOutline(bool dark, ControlStates s) {
  const QColor outline = white10(dark);
  return s.disabled ? Brand::withOpacity(outline, outline.alphaF() * 0.5) : outline;
}

QColor AppTheme::outlinedOverlay(bool dark, ControlStates s) {
  if (s.pressed) return Brand::withOpacity(text(dark), 0.1);
  if (s.hovered) return Brand::withOpacity(text(dark), 0.05);
  return kTransparent;
}

QColor AppTheme::switchThumb(bool dark, ControlStates s) {
  if (s.disabled) return text3(dark);
  if (s.selected) return onLime();
  return text2(dark);
}

// Lime needs selected without disabled; a switch that is on but disabled gets the same raised
// track as one that is off.
QColor AppTheme::switchTrack(bool dark, ControlStates s) {
  return s.selected && !s.disabled ? brandLime() : raised(dark);
}

// Looks at selected alone, so a switch that is on has no outline even when disabled.
QColor AppTheme::switchTrackOutline(bool dark, ControlStates s) { return s.selected ? kTransparent : white10(dark); }

QColor AppTheme::checkboxFill(bool dark, ControlStates s) {
  if (s.disabled) return raised(dark);
  if (s.selected) return brandLime();
  return kTransparent;
}

QColor AppTheme::radioFill(bool dark, ControlStates s) {
  if (s.disabled) return text3(dark);
  if (s.selected) return lime(dark);
  return text2(dark);
}

// The light theme takes the stronger tint, 0.2 against 0.14.
QColor AppTheme::activePill(bool dark) {
  return Brand::withOpacity(palette::accentPill.in(dark), dark ? 0.14 : 0.2);
}

}  // namespace brelmx::ui
