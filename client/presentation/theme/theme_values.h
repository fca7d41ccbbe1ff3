#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <array>
#include <optional>

namespace brelmx::ui {

// One drop shadow of a box: colour, offset, blur radius and spread in logical pixels.
struct BoxShadow {
  QColor color;
  qreal dx = 0;
  qreal dy = 0;
  qreal blurRadius = 0;
  qreal spread = 0;
};

// A backdrop filter: a Gaussian blur of the backdrop, then a 4 x 5 saturation colour matrix.
struct BackdropFilter {
  qreal sigmaX = 0;
  qreal sigmaY = 0;
  std::array<qreal, 20> colorMatrix{};
};

struct GradientStop {
  qreal position = 0;
  QColor color;
};

// A text style as the components draw it. An absent line height means the font's own.
struct TextStyle {
  QString family;
  qreal size = 14;
  int weight = 400;
  qreal letterSpacing = 0;
  std::optional<qreal> lineHeight;
  QColor color;
  bool tabularFigures = false;
};

}  // namespace brelmx::ui
