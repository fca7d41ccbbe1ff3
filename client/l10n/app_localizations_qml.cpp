#include "app_localizations_qml.h"

#include "locale_codes.h"

namespace brelmx::l10n {

AppLocalizationsQml::AppLocalizationsQml(QObject* parent)
    : QObject(parent), m_language(QStringLiteral("en")), m_current(lookupAppLocalizations(m_language)) {}

void AppLocalizationsQml::setLanguage(const QString& language) {
  if (language == m_language) return;
  const QStringList parts = language.split(QLatin1Char('_'));
  if (!isSupported(parts.value(0))) return;
  m_current = lookupAppLocalizations(parts.value(0), {}, parts.value(1));
  m_language = language;
  emit languageChanged();
}

// The languages written right to left in the supported-language list; Urdu keeps Latin
// fonts and digits but still reads from the right.
bool AppLocalizationsQml::rtl() const {
  const QString lang = LocaleCodes::canonicalLanguage(m_current->localeName());
  return lang == QLatin1String("fa") || lang == QLatin1String("ar") || lang == QLatin1String("ur");
}

}  // namespace brelmx::l10n
