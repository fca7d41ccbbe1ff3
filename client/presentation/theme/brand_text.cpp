/*
 * Builds the brand text styles from a size and optional overrides, taking families, line heights
 * and default colours from Brand when called. Each style goes through make(), so the script's
 * rules for weight and spacing apply in one place.
 */
#include "brand_text.h"

#include "brand.h"

namespace brelmx::ui {

namespace {
// Callers pass the nominal weight and spacing; both are adjusted by Brand here, so they must not
// be adjusted beforehand.
TextStyle make(const QString& family, qreal size, int weight, qreal spacing, std::optional<qreal> lineHeight,
               const QColor& color) {
  TextStyle style;
  style.family = family;
  style.size = size;
  style.weight = Brand::weight(weight);
  style.letterSpacing = Brand::track(spacing);
  style.lineHeight = lineHeight;
  style.color = color;
  return style;
}
}  // namespace

TextStyle BrandText::heading(qreal size, std::optional<QColor> color, std::optional<int> weight) {
  // Spacing grows with the size: at 20 it is -0.4.
  return make(Brand::fontDisplay(), size, weight.value_or(700), -0.02 * size, Brand::uiLineHeight(),
              color.value_or(Brand::text()));
}

TextStyle BrandText::h2(qreal size, std::optional<QColor> color) {
  // The weight is fixed at 700 here, with no override.
  return make(Brand::fontDisplay(), size, 700, -0.02 * size, Brand::displayHeight(1.2), color.value_or(Brand::text()));
}

TextStyle BrandText::title(std::optional<QColor> color, std::optional<qreal> size, std::optional<int> weight) {
  // The spacing stays at -0.2 whatever the size, unlike in the headings.
  return make(Brand::fontSans(), size.value_or(16), weight.value_or(600), -0.2, Brand::uiLineHeight(),
              color.value_or(Brand::text()));
}

TextStyle BrandText::body(std::optional<QColor> color, std::optional<qreal> size, std::optional<int> weight) {
  return make(Brand::fontSans(), size.value_or(16), weight.value_or(400), 0, Brand::bodyHeight(),
              color.value_or(Brand::text2()));
}

TextStyle BrandText::label(qreal size, std::optional<QColor> color, std::optional<int> weight) {
  // Widely spaced: a size of 10 asks for 1.6.
  return make(Brand::fontMono(), size, weight.value_or(500), 0.16 * size, Brand::uiLineHeight(),
              color.value_or(Brand::text2()));
}

TextStyle BrandText::mono(qreal size, std::optional<QColor> color, std::optional<int> weight) {
  TextStyle style = make(Brand::fontMono(), size, weight.value_or(500), 0.2, Brand::uiLineHeight(),
                         color.value_or(Brand::text2()));
  // Set after make(), which leaves this flag alone.
  style.tabularFigures = true;
  return style;
}

}  // namespace brelmx::ui
