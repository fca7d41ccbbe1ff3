#pragma once

#include <QColor>

namespace brelmx::ui {

// The colours that stay the same in both themes.
struct BrandConstants {
  static QColor lime() { return QColor::fromRgba(0xFFC6FF3D); }
  static QColor onLime() { return QColor::fromRgba(0xFF08080A); }
  static QColor brandPink() { return QColor::fromRgba(0xFFFF3DA6); }
  // The danger colour for fills and tints, which keep the dark theme's red on the light one.
  static QColor dangerFill() { return QColor::fromRgba(0xFFFF5C6C); }
  // Text and marks on the bright lime and pink fills.
  static QColor inkOnBright() { return QColor::fromRgba(0xFF0B0B0E); }
  static QColor slate() { return QColor::fromRgba(0xFF607D8B); }
  static QColor blueGrey() { return QColor::fromRgba(0xFF78909C); }
  static QColor grey() { return QColor::fromRgba(0xFF9E9E9E); }
  // The second place of a podium.
  static QColor silverGrey() { return QColor::fromRgba(0xFFBDBDBD); }
  static QColor blue() { return QColor::fromRgba(0xFF3D7BFF); }
  // A received chat bubble on the light theme.
  static QColor lightBubble() { return QColor::fromRgba(0xFFEEEEF2); }
  // The two ends of the lime-to-cyan gradient.
  static QColor limeDeep() { return QColor::fromRgba(0xFF7FB800); }
  static QColor cyan() { return QColor::fromRgba(0xFF0099CC); }
  static QColor telegram() { return QColor::fromRgba(0xFF0088CC); }
  static QColor whatsApp() { return QColor::fromRgba(0xFF25D366); }
};

}  // namespace brelmx::ui
