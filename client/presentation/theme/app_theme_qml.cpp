/*
 * Connects QML to AppTheme: rebuild() stores a whole theme chosen by the current interface
 * brightness and announces it, and the resolvers turn QML's state map into ControlStates before
 * handing the choice to AppTheme. The resolvers use the dark flag they are given and never read
 * the stored theme.
 */
#include "app_theme_qml.h"

#include "app_colors.h"
#include "app_theme.h"

namespace brelmx::ui {

namespace {
// A key that is absent reads as an invalid QVariant, whose toBool() is false, so a control passes
// only the states it has: {pressed: true} leaves the other three false, and an empty map is the
// resting state. A misspelt key is ignored without a message.
ControlStates controlStates(const QVariantMap& states) {
  ControlStates s;
  s.disabled = states.value(QStringLiteral("disabled")).toBool();
  s.selected = states.value(QStringLiteral("selected")).toBool();
  s.pressed = states.value(QStringLiteral("pressed")).toBool();
  s.hovered = states.value(QStringLiteral("hovered")).toBool();
  return s;
}
}  // namespace

// Fills the theme at once, so the first binding already reads real colours.
AppThemeQml::AppThemeQml(QObject* parent) : QObject(parent) { rebuild(); }

// The stored theme is replaced before the signal goes out, because bindings read the properties
// again as soon as it arrives. It is emitted even when the new theme equals the old one. New font
// families must be set in AppTheme before this call.
void AppThemeQml::rebuild() {
  m_data = AppColors::isDark() ? AppTheme::darkTheme() : AppTheme::lightTheme();
  emit changed();
}

QColor AppThemeQml::elevatedBackground(bool dark, const QVariantMap& states) const {
  return AppTheme::elevatedBackground(dark, controlStates(states));
}
QColor AppThemeQml::elevatedForeground(bool dark, const QVariantMap& states) const {
  return AppTheme::elevatedForeground(dark, controlStates(states));
}
QColor AppThemeQml::textButtonForeground(bool dark, const QVariantMap& states) const {
  return AppTheme::textButtonForeground(dark, controlStates(states));
}
QColor AppThemeQml::textButtonOverlay(bool dark, const QVariantMap& states) const {
  return AppTheme::textButtonOverlay(dark, controlStates(states));
}
QColor AppThemeQml::outlinedForeground(bool dark, const QVariantMap& states) const {
  return AppTheme::outlinedForeground(dark, controlStates(states));
}
QColor AppThemeQml::outlinedOutline(bool dark, const QVariantMap& states) const {
  return AppTheme::outlinedOutline(dark, controlStates(states));
}
QColor AppThemeQml::outlinedOverlay(bool dark, const QVariantMap& states) const {
  return AppTheme::outlinedOverlay(dark, controlStates(states));
}
QColor AppThemeQml::switchThumb(bool dark, const QVariantMap& states) const {
  return AppTheme::switchThumb(dark, controlStates(states));
}
QColor AppThemeQml::switchTrack(bool dark, const QVariantMap& states) const {
  return AppTheme::switchTrack(dark, controlStates(states));
}
QColor AppThemeQml::switchTrackOutline(bool dark, const QVariantMap& states) const {
  return AppTheme::switchTrackOutline(dark, controlStates(states));
}
QColor AppThemeQml::checkboxFill(bool dark, const QVariantMap& states) const {
  return AppTheme::checkboxFill(dark, controlStates(states));
}
QColor AppThemeQml::radioFill(bool dark, const QVariantMap& states) const {
  return AppTheme::radioFill(dark, controlStates(states));
}

}  // namespace brelmx::ui
