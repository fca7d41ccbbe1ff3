#pragma once

#include <QColor>
#include <optional>

#include "theme_values.h"

namespace brelmx::ui {

// The six brand text styles; an absent colour or weight takes the style's default.
class BrandText {
 public:
  static TextStyle heading(qreal size, std::optional<QColor> color = {}, std::optional<int> weight = {});
  static TextStyle h2(qreal size, std::optional<QColor> color = {});
  static TextStyle title(std::optional<QColor> color = {}, std::optional<qreal> size = {},
                         std::optional<int> weight = {});
  static TextStyle body(std::optional<QColor> color = {}, std::optional<qreal> size = {},
                        std::optional<int> weight = {});
  static TextStyle label(qreal size, std::optional<QColor> color = {}, std::optional<int> weight = {});
  static TextStyle mono(qreal size, std::optional<QColor> color = {}, std::optional<int> weight = {});
};

}  // namespace brelmx::ui
