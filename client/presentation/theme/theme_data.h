#pragma once

#include <QColor>
#include <QString>

namespace brelmx::ui {

// States of a control, tested by the resolvers in a fixed order: disabled, then selected or
// pressed, then hovered.
struct ControlStates {
  bool disabled = false;
  bool selected = false;
  bool pressed = false;
  bool hovered = false;
};

// What one application theme draws with.
struct ThemeData {
  bool dark = true;
  QString fontFamily;
  QString displayFamily;
  // Colour scheme.
  QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface, background, onBackground;
  // Page, bars, cards, dividers.
  QColor scaffoldBackground, appBarBackground, appBarForeground, card, divider;
  qreal cardRadius = 12;
  // Text theme colours.
  QColor bodyText, bodyMediumText;
  // Inputs.
  QColor inputFill, inputBorder, inputFocusedBorder, inputErrorBorder, inputHint;
  // Overlays.
  QColor snackBarBackground, snackBarAction, snackBarText;
  QColor dialogBackground, bottomSheetBackground;
  qreal dialogRadius = 22;
  qreal bottomSheetRadius = 22;
  QColor chipBackground, chipSelected, chipSide;
  QColor tabIndicator, tabUnselected, bottomNavBackground, progress, progressTrack;
  // Sliders.
  QColor sliderActive, sliderInactive, sliderOverlay, sliderValueIndicator;
  // The secondary and the tertiary (disabled) text colour of the theme's own brightness.
  QColor text2, text3;
};

}  // namespace brelmx::ui
