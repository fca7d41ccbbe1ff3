#include "persian_number_formatter.h"

namespace brelmx::ui {

QString PersianNumberFormatter::toPersian(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QChar(0x06F0 + (c.unicode() - '0'));
  }
  return out;
}

}  // namespace brelmx::ui
