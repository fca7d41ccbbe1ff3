#pragma once

#include <QString>

namespace brelmx::l10n {

// Canonical language and country codes: deprecated ISO codes replaced by their current ones.
class LocaleCodes {
 public:
  static QString canonicalLanguage(const QString& code);
  static QString canonicalCountry(const QString& code);
};

}  // namespace brelmx::l10n
