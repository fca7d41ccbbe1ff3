#include "app_colors.h"

#include "palette.h"

namespace brelmx::ui {

namespace {
// Tokens read before the root view's first build give the dark values.
UiBrightness g_uiBrightness = UiBrightness::dark;
}  // namespace

UiBrightness AppColors::uiBrightness() { return g_uiBrightness; }

void AppColors::setUiBrightness(UiBrightness brightness) { g_uiBrightness = brightness; }

QColor AppColors::accentPill() {
  QColor pill = palette::accentPill.now();
  pill.setAlpha(isDark() ? 0x24 : 0x33);
  return pill;
}

}  // namespace brelmx::ui
