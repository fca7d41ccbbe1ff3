#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace brelmx {

// One interface language. Equal by code.
struct SupportedLanguage {
  QString code;
  QString nativeName;
  QString englishName;
  bool rightToLeft = false;
  QString flag;  // the regional-indicator pair of its country

  bool operator==(const SupportedLanguage& other) const { return code == other.code; }
  QVariantMap toVariant() const;
};

// The 21 interface languages, in the order of every language list; English is the default.
class SupportedLanguages {
 public:
  SupportedLanguages() = delete;

  static const std::vector<SupportedLanguage>& all();
  static const SupportedLanguage& english() { return all().front(); }
  // Exactly the table's code; nothing for an empty or unknown one.
  static std::optional<SupportedLanguage> fromCode(const QString& code);
};

}  // namespace brelmx
