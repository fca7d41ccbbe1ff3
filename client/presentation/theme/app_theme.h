#pragma once

#include <QColor>
#include <QString>

#include "theme_data.h"

namespace brelmx::ui {

// Builds the two application themes from the brand tokens and resolves the state-dependent
// colours of the standard controls.
class AppTheme {
 public:
  static QString sansFamily();
  static QString displayFamily();
  static void setSansFamily(const QString& family);
  static void setDisplayFamily(const QString& family);

  // Each call builds a complete new theme.
  static ThemeData darkTheme();
  static ThemeData lightTheme();

  static QColor elevatedBackground(bool dark, ControlStates states);
  static QColor elevatedForeground(bool dark, ControlStates states);
  static QColor textButtonForeground(bool dark, ControlStates states);
  static QColor textButtonOverlay(bool dark, ControlStates states);
  static QColor outlinedForeground(bool dark, ControlStates states);
  static QColor outlinedOutline(bool dark, ControlStates states);
  static QColor outlinedOverlay(bool dark, ControlStates states);
  static QColor switchThumb(bool dark, ControlStates states);
  static QColor switchTrack(bool dark, ControlStates states);
  static QColor switchTrackOutline(bool dark, ControlStates states);
  static QColor checkboxFill(bool dark, ControlStates states);
  static QColor radioFill(bool dark, ControlStates states);
  static QColor activePill(bool dark);

 private:
  static ThemeData build(bool dark);
};

}  // namespace brelmx::ui
