#include "app_colors.h"

namespace brelmx::ui {

namespace {
// Tokens read before the root view's first build give the dark values.
UiBrightness g_uiBrightness = UiBrightness::dark;
}  // namespace

UiBrightness AppColors::uiBrightness() { return g_uiBrightness; }

void AppColors::setUiBrightness(UiBrightness brightness) { g_uiBrightness = brightness; }

QColor AppColors::accentPill() { return QColor::fromRgba(isDark() ? 0x24C6FF3D : 0x3396C414); }

}  // namespace brelmx::ui
