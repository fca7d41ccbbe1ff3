#pragma once

#include <QString>

namespace brelmx::ui {

class PersianNumberFormatter {
 public:
  // Replaces each ASCII digit by its Persian digit.
  static QString toPersian(const QString& text);
};

}  // namespace brelmx::ui
