/*
 * Holds the interface languages and answers which of them fits a code, a device locale or a
 * country. Two constant tables feed it: language rows become SupportedLanguage values and country
 * lists become a hash, both built on first use and only read afterwards. The lookups by code and
 * by country end in fromCode(), so a country can only yield a code that the language rows hold. A
 * device locale passes through LocaleCodes first, and Chinese takes its own path. A lookup without
 * a match returns nullopt.
 */
#include "presentation/localization/supported_languages.h"

#include <QHash>

#include "locale_codes.h"

namespace brelmx {

namespace {

// Two regional indicator symbols spell a country's flag.
QString flagEmojiOf(const char country[3]) {
  QString flag;
  for (int i = 0; i < 2; ++i) {
    // Counts from 'A' at U+1F1E6, so "US" gives U+1F1FA and U+1F1F8. Only capital A to Z stay
    // within the indicator range.
    const char32_t indicator = 0x1F1E6 + static_cast<char32_t>(country[i] - 'A');
    // The symbol lies above U+FFFF and takes two UTF-16 units, so it goes through UCS-4; a
    // finished flag has a size() of 4.
    flag += QString::fromUcs4(&indicator, 1);
  }
  return flag;
}

struct LanguageRow {
  const char* code;
  const char* nativeName;
  const char* englishName;
  bool rightToLeft;
  // Two capital letters and the terminator; it serves the flag only and is separate from region.
  const char country[3];
  const char* script = "";
  const char* region = "";
};

// English stays the first row, because english() takes the front of the list built in this order.
constexpr LanguageRow kLanguageRows[] = {
    {"en", "English", "English", false, "US"},
    {"ru", "Русский", "Russian", false, "RU"},
    {"fa", "فارسی", "Persian", true, "IR"},
    {"ar", "العربية", "Arabic", true, "SA"},
    {"zh", "中文", "Chinese", false, "CN"},
    {"zh_TW", "繁體中文", "Chinese (Traditional)", false, "TW", "Hant", "TW"},
    {"ja", "日本語", "Japanese", false, "JP"},
    {"ko", "한국어", "Korean", false, "KR"},
    {"tr", "Türkçe", "Turkish", false, "TR"},
    {"es", "Español", "Spanish", false, "ES"},
    {"fr", "Français", "French", false, "FR"},
    {"de", "Deutsch", "German", false, "DE"},
    {"pt", "Português", "Portuguese", false, "BR"},
    {"nl", "Nederlands", "Dutch", false, "NL"},
    {"pl", "Polski", "Polish", false, "PL"},
    {"ur", "اردو", "Urdu", true, "PK"},
    {"hi", "हिन्दी", "Hindi", false, "IN"},
    {"bn", "বাংলা", "Bengali", false, "BD"},
    {"my", "မြန်မာ", "Burmese", false, "MM"},
    {"id", "Bahasa Indonesia", "Indonesian", false, "ID"},
    {"it", "Italiano", "Italian", false, "IT"},
};

// The language spoken in each country the client has one for; no country maps to English or Dutch.
constexpr struct {
  const char* code;
  const char* countries;
} kCountryLanguages[] = {
    {"fa", "IR AF"},
    {"zh", "CN"},
    {"zh_TW", "TW HK MO"},
    {"ru", "RU BY KZ KG TJ TM UZ AM"},
    {"tr", "TR"},
    {"ar", "SA EG IQ DZ MA JO YE SY TN LY SD MR KW QA OM BH AE LB PS"},
    {"pt", "BR AO MZ PT"},
    {"es", "MX AR CO PE VE CL EC GT CU BO DO HN PY SV NI CR PA UY ES"},
    {"ja", "JP"},
    {"ko", "KR"},
    {"fr", "CD CI CM SN ML BF NE TD GN BJ TG GA CG MG RW HT FR"},
    {"pl", "PL"},
    {"de", "DE AT LI"},
    {"ur", "PK"},
    {"hi", "IN"},
    {"bn", "BD"},
    {"id", "ID"},
    {"my", "MM"},
    {"it", "IT"},
};

const QHash<QString, QString>& countryLanguages() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> byCountry;
    for (const auto& row : kCountryLanguages) {
      // Codes are split at single spaces, so a doubled space would add an empty key.
      for (const QString& country : QString::fromLatin1(row.countries).split(QLatin1Char(' '))) {
        // insert() overwrites, so a country listed under two languages would get the later row's.
        byCountry.insert(country, QString::fromLatin1(row.code));
      }
    }
    return byCountry;
  }();
  return table;
}

}  // namespace

DeviceLocale DeviceLocale::current() { return of(QLocale::system()); }

DeviceLocale DeviceLocale::of(const QLocale& locale) {
  DeviceLocale device;
  device.language = QLocale::languageToCode(locale.language());
  // An unspecified script or territory leaves its field empty instead of storing a code for "any".
  if (locale.script() != QLocale::AnyScript) device.script = QLocale::scriptToCode(locale.script());
  if (locale.territory() != QLocale::AnyTerritory) device.region = QLocale::territoryToCode(locale.territory());
  return device;
}

QLocale SupportedLanguage::locale() const {
  // Starts from the language part, not the full code: "zh_TW" becomes "zh_Hant_TW", while "fa"
  // stays "fa".
  QString name = languageCode();
  if (!script.isEmpty()) name += QLatin1Char('_') + script;
  if (!region.isEmpty()) name += QLatin1Char('_') + region;
  return QLocale(name);
}

QVariantMap SupportedLanguage::toVariant() const {
  return {{QStringLiteral("code"), code},
          {QStringLiteral("nativeName"), nativeName},
          {QStringLiteral("englishName"), englishName},
          {QStringLiteral("rightToLeft"), rightToLeft},
          {QStringLiteral("flag"), flag}};
}

const std::vector<SupportedLanguage>& SupportedLanguages::all() {
  static const std::vector<SupportedLanguage> languages = [] {
    std::vector<SupportedLanguage> list;
    for (const LanguageRow& row : kLanguageRows) {
      // Values follow the field order of SupportedLanguage. Native names need UTF-8 decoding; the
      // codes are plain ASCII.
      list.push_back({QString::fromLatin1(row.code), QString::fromUtf8(row.nativeName),
                      QString::fromUtf8(row.englishName), row.rightToLeft, flagEmojiOf(row.country),
                      QString::fromLatin1(row.script), QString::fromLatin1(row.region)});
    }
    return list;
  }();
  return languages;
}

std::optional<SupportedLanguage> SupportedLanguages::fromCode(const QString& code) {
  for (const SupportedLanguage& language : all()) {
    if (language.code == code) return language;
  }
  return std::nullopt;
}

const std::vector<QLocale>& SupportedLanguages::supportedLocales() {
  static const std::vector<QLocale> locales = [] {
    std::vector<QLocale> list;
    for (const SupportedLanguage& language : all()) list.push_back(language.locale());
    return list;
  }();
  return locales;
}

std::optional<SupportedLanguage> SupportedLanguages::fromLocale(const DeviceLocale& locale) {
  using l10n::LocaleCodes;
  const QString language = LocaleCodes::canonicalLanguage(locale.language);
  // Chinese is settled before the loop, which compares language parts only and would stop at "zh",
  // the earlier row. Without a script, the region HK gives "zh_TW" and CN gives "zh".
  if (language == QLatin1String("zh")) {
    const QString region = LocaleCodes::canonicalCountry(locale.region);
    const bool traditional = locale.script.compare(QLatin1String("Hant"), Qt::CaseInsensitive) == 0 ||
                             region == QLatin1String("TW") || region == QLatin1String("HK") ||
                             region == QLatin1String("MO");
    return fromCode(traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh"));
  }
  for (const SupportedLanguage& candidate : all()) {
    if (candidate.languageCode() == language) return candidate;
  }
  return std::nullopt;
}

std::optional<SupportedLanguage> SupportedLanguages::fromCountryOverride(const QString& countryCode) {
  if (countryCode.isEmpty()) return std::nullopt;
  const auto found = countryLanguages().constFind(countryCode.toUpper());
  if (found == countryLanguages().constEnd()) return std::nullopt;
  return fromCode(*found);
}

}  // namespace brelmx
