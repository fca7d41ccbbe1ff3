#pragma once

namespace brelmx::ui {

// The app's own Qt Quick Controls style (the QML module BrelmX.Style), whose controls take
// their colours, shapes and fonts from the theme in force. Chosen before the first engine
// loads anything that imports the controls; it wins over QT_QUICK_CONTROLS_STYLE and a
// configuration file, so every window and every screen test draws the real look.
class AppStyle {
 public:
  static const char* name();
  // Idempotent: later calls keep the first choice.
  static void select();
};

}  // namespace brelmx::ui
