#pragma once

#include <QColor>
#include <QVector>

#include "theme_values.h"

namespace brelmx::ui {

enum class GlassGradientPosition { top, bottom };

// A rounded glass box: fill, 1 px border on all sides, corner radius (a negative radius
// marks a circle) and one shadow.
struct GlassDecoration {
  QColor fill;
  QColor border;
  qreal borderWidth = 1;
  qreal radius = 0;
  bool circle = false;
  QVector<BoxShadow> shadows;
};

// The glass look that screens compose by hand. The flag comes from the caller's theme; only
// the two blur filters read the interface brightness.
class GlassTheme {
 public:
  static QColor glassColor(bool isDark);
  static QColor glassBorderColor(bool isDark);
  static BoxShadow shadow(bool isDark);
  static GlassDecoration glassDecoration(bool isDark, qreal radius);
  static GlassDecoration pillGlassDecoration(bool isDark);
  static GlassDecoration circularGlassDecoration(bool isDark, bool elevated = false);
  static BackdropFilter blurFilter();
  static BackdropFilter blurFilterHeavy();
  static QVector<GradientStop> topGradient();
  static QVector<GradientStop> bottomGradient();
  static QVector<GradientStop> gradient(GlassGradientPosition position);
  static QString positionName(GlassGradientPosition position);
};

}  // namespace brelmx::ui
