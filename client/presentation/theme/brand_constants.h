#pragma once

#include <QColor>

#include "palette.h"

namespace brelmx::ui {

// The colours that stay the same in both themes.
struct BrandConstants {
  static QColor lime() { return palette::lime.now(); }
  static QColor onLime() { return palette::onLime.now(); }
  static QColor brandPink() { return palette::brandPink.now(); }
  static QColor dangerFill() { return palette::dangerFill.now(); }
  static QColor inkOnBright() { return palette::inkOnBright.now(); }
  static QColor slate() { return palette::slate.now(); }
  static QColor blueGrey() { return palette::blueGrey.now(); }
  static QColor grey() { return palette::grey.now(); }
  static QColor silverGrey() { return palette::silverGrey.now(); }
  static QColor blue() { return palette::blue.now(); }
  static QColor lightBubble() { return palette::lightBubble.now(); }
  static QColor limeDeep() { return palette::limeDeep.now(); }
  static QColor cyan() { return palette::cyan.now(); }
  static QColor telegram() { return palette::telegram.now(); }
  static QColor whatsApp() { return palette::whatsApp.now(); }
  // The light theme's accent, for marks that keep it on both themes.
  static QColor limeInk() { return palette::accent.in(false); }
  static QColor ciscoBlue() { return palette::ciscoBlue.now(); }
};

}  // namespace brelmx::ui
