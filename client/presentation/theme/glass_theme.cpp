#include "glass_theme.h"

#include "app_colors.h"
#include "brand.h"
#include "palette.h"

namespace brelmx::ui {

namespace {
QVector<GradientStop> blackStops(const int (&alphas)[5]) {
  const qreal positions[] = {0, 0.15, 0.35, 0.55, 0.75, 1.0};
  QVector<GradientStop> stops;
  auto shade = [](int alpha) {
    QColor color = palette::shade.now();
    color.setAlpha(alpha);
    return color;
  };
  for (int i = 0; i < 5; ++i) stops.push_back({positions[i], shade(alphas[i])});
  stops.push_back({positions[5], shade(0)});
  return stops;
}

BackdropFilter blurWithSigma(qreal sigma) {
  return BackdropFilter{sigma, sigma, Brand::saturate(AppColors::isDark() ? 1.55 : 1.5)};
}
}  // namespace

QColor GlassTheme::glassColor(bool isDark) {
  return Brand::withOpacity(palette::glassVeil.in(isDark), isDark ? 0.08 : 0.55);
}

QColor GlassTheme::glassBorderColor(bool isDark) {
  return Brand::withOpacity(palette::glassBoxEdge.in(isDark), isDark ? 0.18 : 0.08);
}

BoxShadow GlassTheme::shadow(bool isDark) {
  return isDark ? BoxShadow{palette::shadow.in(isDark), 0, 24, 50, 0} : BoxShadow{palette::shadow.in(isDark), 0, 18, 40, 0};
}

GlassDecoration GlassTheme::glassDecoration(bool isDark, qreal radius) {
  return GlassDecoration{glassColor(isDark), glassBorderColor(isDark), 1, radius, false, {shadow(isDark)}};
}

GlassDecoration GlassTheme::pillGlassDecoration(bool isDark) { return glassDecoration(isDark, 38); }

GlassDecoration GlassTheme::circularGlassDecoration(bool isDark, bool /*elevated*/) {
  // Both variants draw the same single shadow; callers still say which one they mean.
  GlassDecoration decoration = glassDecoration(isDark, 0);
  decoration.circle = true;
  return decoration;
}

BackdropFilter GlassTheme::blurFilter() { return blurWithSigma(20); }
BackdropFilter GlassTheme::blurFilterHeavy() { return blurWithSigma(30); }

QVector<GradientStop> GlassTheme::topGradient() { return blackStops({35, 30, 22, 12, 5}); }
QVector<GradientStop> GlassTheme::bottomGradient() { return blackStops({38, 32, 22, 12, 5}); }

QVector<GradientStop> GlassTheme::gradient(GlassGradientPosition position) {
  return position == GlassGradientPosition::top ? topGradient() : bottomGradient();
}

QString GlassTheme::positionName(GlassGradientPosition position) {
  return position == GlassGradientPosition::top ? QStringLiteral("GlassGradientPosition.top")
                                                : QStringLiteral("GlassGradientPosition.bottom");
}

}  // namespace brelmx::ui
