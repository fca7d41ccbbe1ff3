#include "presentation/localization/supported_languages.h"

namespace brelmx {

namespace {

// Two regional indicator symbols spell a country's flag.
QString flagOf(const char country[3]) {
  QString flag;
  for (int i = 0; i < 2; ++i) {
    const char32_t indicator = 0x1F1E6 + static_cast<char32_t>(country[i] - 'A');
    flag += QString::fromUcs4(&indicator, 1);
  }
  return flag;
}

struct Row {
  const char* code;
  const char* nativeName;
  const char* englishName;
  bool rightToLeft;
  const char country[3];
};

constexpr Row kRows[] = {
    {"en", "English", "English", false, "US"},
    {"ru", "Русский", "Russian", false, "RU"},
    {"fa", "فارسی", "Persian", true, "IR"},
    {"ar", "العربية", "Arabic", true, "SA"},
    {"zh", "中文", "Chinese", false, "CN"},
    {"zh_TW", "繁體中文", "Chinese (Traditional)", false, "TW"},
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

}  // namespace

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
    for (const Row& row : kRows) {
      list.push_back({QString::fromLatin1(row.code), QString::fromUtf8(row.nativeName),
                      QString::fromUtf8(row.englishName), row.rightToLeft, flagOf(row.country)});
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

}  // namespace brelmx
