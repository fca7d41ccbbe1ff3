#pragma once

#include <QString>

namespace brelmx {

// The security screens' shared ways of writing figures and texts.
class SecurityFormat {
 public:
  SecurityFormat() = delete;

  // 999 → "999", 1,500 → "1.5K", 2,345,678 → "2.3M", in the language's digits.
  static QString compactCount(const QString& languageCode, qint64 count);
  // The first 40 characters and "..." when the text is longer.
  static QString shortened(const QString& text, int length = 40);
};

}  // namespace brelmx
