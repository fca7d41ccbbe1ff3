#pragma once

#include <QLocale>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace brelmx {

// A device locale as the platform names it: a language code, optionally a script and a region,
// possibly in deprecated forms ("in", "BU").
struct DeviceLocale {
  QString language;
  QString script;
  QString region;

  // The process's locale from the environment (LC_ALL, LC_MESSAGES, LANG).
  static DeviceLocale current();
  static DeviceLocale of(const QLocale& locale);
};

// One interface language. Equal by code.
struct SupportedLanguage {
  QString code;
  QString nativeName;
  QString englishName;
  bool rightToLeft = false;
  QString flag;  // the regional-indicator pair of its country
  // The locale's script and region; only traditional Chinese has them.
  QString script;
  QString region;

  bool operator==(const SupportedLanguage& other) const { return code == other.code; }
  // The language part of the code: "zh" for "zh_TW".
  QString languageCode() const { return code.section(QLatin1Char('_'), 0, 0); }
  QLocale locale() const;
  QVariantMap toVariant() const;
};

// The 21 interface languages, in the order of every language list; English is the default.
class SupportedLanguages {
 public:
  SupportedLanguages() = delete;

  static const std::vector<SupportedLanguage>& all();
  static const SupportedLanguage& english() { return all().front(); }
  static const std::vector<QLocale>& supportedLocales();
  // Exactly the table's code; nothing for an empty or unknown one.
  static std::optional<SupportedLanguage> fromCode(const QString& code);
  // The language a device locale asks for; Chinese picks the traditional form by script
  // "Hant" or by the regions TW, HK and MO.
  static std::optional<SupportedLanguage> fromLocale(const DeviceLocale& locale);
  // The language spoken in a country (ISO 3166 two letters, any case); nothing for the
  // countries the table lacks.
  static std::optional<SupportedLanguage> fromCountryOverride(const QString& countryCode);
};

}  // namespace brelmx
