#include "palette.h"

#include "app_colors.h"

namespace brelmx::ui {

QColor Tone::now() const { return in(AppColors::isDark()); }

}  // namespace brelmx::ui
