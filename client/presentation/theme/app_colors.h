#pragma once

#include <QColor>

namespace brelmx::ui {

enum class UiBrightness { light, dark };

// The interface brightness that every brightness-dependent brand token reads.
class AppColors {
 public:
  static UiBrightness uiBrightness();
  static void setUiBrightness(UiBrightness brightness);
  static bool isDark() { return uiBrightness() == UiBrightness::dark; }

  static QColor accentPill();
};

}  // namespace brelmx::ui
