#include "app_theme.h"

#include "brand.h"

namespace brelmx::ui {

namespace {
QString g_sansFamily = QStringLiteral("IBM Plex Sans");
QString g_displayFamily = QStringLiteral("Archivo");

QColor argb(quint32 value) { return QColor::fromRgba(value); }
QColor pickArgb(bool dark, quint32 darkArgb, quint32 lightArgb) { return argb(dark ? darkArgb : lightArgb); }
QColor text(bool dark) { return pickArgb(dark, 0xFFF5F6F8, 0xFF0B0B0E); }
QColor text2(bool dark) { return pickArgb(dark, 0xFF9A9CA6, 0xFF5A5C66); }
QColor text3(bool dark) { return pickArgb(dark, 0xFF6F717C, 0xFF8A8C96); }
QColor lime(bool dark) { return pickArgb(dark, 0xFFC6FF3D, 0xFF5C8A00); }
QColor pink(bool dark) { return pickArgb(dark, 0xFFFF6CC0, 0xFFD81B86); }
QColor raised(bool dark) { return pickArgb(dark, 0xFF1C1C21, 0xFFECEDE7); }
QColor white10(bool dark) { return pickArgb(dark, 0x1AFFFFFF, 0x1A12121C); }
const QColor kTransparent = QColor::fromRgba(0x00000000);
}  // namespace

QString AppTheme::sansFamily() { return g_sansFamily; }
QString AppTheme::displayFamily() { return g_displayFamily; }
void AppTheme::setSansFamily(const QString& family) { g_sansFamily = family; }
void AppTheme::setDisplayFamily(const QString& family) { g_displayFamily = family; }

ThemeData AppTheme::darkTheme() { return build(true); }
ThemeData AppTheme::lightTheme() { return build(false); }

ThemeData AppTheme::build(bool dark) {
  ThemeData t;
  t.dark = dark;
  t.fontFamily = g_sansFamily;
  t.displayFamily = g_displayFamily;
  t.primary = argb(0xFFC6FF3D);
  t.onPrimary = argb(0xFF08080A);
  t.secondary = argb(0xFFFF3DA6);
  t.onSecondary = pickArgb(dark, 0xFF08080A, 0xFFFFFFFF);
  t.error = argb(0xFFFF5C6C);
  t.onError = argb(0xFFFFFFFF);
  t.surface = pickArgb(dark, 0xFF131316, 0xFFFFFFFF);
  t.onSurface = text(dark);
  t.background = pickArgb(dark, 0xFF121212, 0xFFFFFFFF);
  t.onBackground = pickArgb(dark, 0xFFFFFFFF, 0xFF000000);
  t.scaffoldBackground = pickArgb(dark, 0xFF08080A, 0xFFF4F5F1);
  t.appBarBackground = t.scaffoldBackground;
  t.appBarForeground = text(dark);
  t.card = t.surface;
  t.divider = pickArgb(dark, 0xFF2A2A30, 0xFFDCDDE1);
  t.bodyText = text(dark);
  // The light theme takes the brand token as it reads while the theme is built.
  t.bodyMediumText = dark ? argb(0xFF9A9CA6) : Brand::text2();
  t.inputFill = t.surface;
  t.inputBorder = t.divider;
  t.inputFocusedBorder = pickArgb(dark, 0xFFC6FF3D, 0xFF8FBF1E);
  t.inputErrorBorder = pickArgb(dark, 0xFFFF5C6C, 0xFFE0354A);
  t.inputHint = dark ? argb(0xFF9A9CA6) : Brand::text2();
  t.snackBarBackground = pickArgb(dark, 0xFF1C1C21, 0xFF131316);
  t.snackBarAction = argb(0xFFC6FF3D);
  t.snackBarText = argb(0xFFF5F6F8);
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
  t.sliderActive = argb(0xFFC6FF3D);
  t.sliderInactive = raised(dark);
  t.sliderOverlay = Brand::withOpacity(argb(0xFFC6FF3D), 0.12);
  t.sliderValueIndicator = t.surface;
  t.text2 = text2(dark);
  t.text3 = text3(dark);
  return t;
}

QColor AppTheme::elevatedBackground(bool dark, ControlStates s) {
  if (s.disabled) return raised(dark);
  if (s.pressed) return pickArgb(dark, 0xFF9CCF26, 0xFF97CC22);
  if (s.hovered) return pickArgb(dark, 0xFFB2E82F, 0xFFABE52B);
  return argb(0xFFC6FF3D);
}

QColor AppTheme::elevatedForeground(bool dark, ControlStates s) {
  return s.disabled ? text3(dark) : argb(0xFF08080A);
}

QColor AppTheme::textButtonForeground(bool dark, ControlStates s) { return s.disabled ? text3(dark) : pink(dark); }

QColor AppTheme::textButtonOverlay(bool dark, ControlStates s) {
  if (s.pressed) return Brand::withOpacity(pink(dark), 0.14);
  if (s.hovered) return Brand::withOpacity(pink(dark), 0.08);
  return kTransparent;
}

QColor AppTheme::outlinedForeground(bool dark, ControlStates s) { return s.disabled ? text3(dark) : text(dark); }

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
  if (s.selected) return argb(0xFF08080A);
  return text2(dark);
}

QColor AppTheme::switchTrack(bool dark, ControlStates s) {
  return s.selected && !s.disabled ? argb(0xFFC6FF3D) : raised(dark);
}

QColor AppTheme::switchTrackOutline(bool dark, ControlStates s) { return s.selected ? kTransparent : white10(dark); }

QColor AppTheme::checkboxFill(bool dark, ControlStates s) {
  if (s.disabled) return raised(dark);
  if (s.selected) return argb(0xFFC6FF3D);
  return kTransparent;
}

QColor AppTheme::radioFill(bool dark, ControlStates s) {
  if (s.disabled) return text3(dark);
  if (s.selected) return lime(dark);
  return text2(dark);
}

QColor AppTheme::activePill(bool dark) {
  return dark ? Brand::withOpacity(argb(0xFFC6FF3D), 0.14) : Brand::withOpacity(argb(0xFF96C414), 0.2);
}

}  // namespace brelmx::ui
