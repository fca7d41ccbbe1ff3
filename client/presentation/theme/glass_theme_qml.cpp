#include "glass_theme_qml.h"

#include <QVariantMap>

#include "glass_theme.h"

namespace brelmx::ui {

GlassThemeQml::GlassThemeQml(QObject* parent) : QObject(parent) {}

QColor GlassThemeQml::glassColor(bool isDark) const { return GlassTheme::glassColor(isDark); }
QColor GlassThemeQml::glassBorderColor(bool isDark) const { return GlassTheme::glassBorderColor(isDark); }
QColor GlassThemeQml::shadowColor(bool isDark) const { return GlassTheme::shadow(isDark).color; }
qreal GlassThemeQml::shadowOffsetY(bool isDark) const { return GlassTheme::shadow(isDark).dy; }
qreal GlassThemeQml::shadowBlur(bool isDark) const { return GlassTheme::shadow(isDark).blurRadius; }
qreal GlassThemeQml::blurSigma() const { return GlassTheme::blurFilter().sigmaX; }

QVariantList GlassThemeQml::gradientStops(const QString& position) const {
  QVariantList out;
  const auto stops = GlassTheme::gradient(position == QLatin1String("top") ? GlassGradientPosition::top
                                                                            : GlassGradientPosition::bottom);
  for (const GradientStop& stop : stops) {
    out.push_back(QVariantMap{{QStringLiteral("position"), stop.position}, {QStringLiteral("color"), stop.color}});
  }
  return out;
}

}  // namespace brelmx::ui
