/*
 * Keeps a language name and its texts in step: set() checks support by the language code alone,
 * then replaces both, looking up "zh_TW" as "zh" plus "TW"; a refused name leaves both untouched.
 */
#include "presentation/localization/screen_language.h"

#include "app_localizations.h"

namespace brelmx {

ScreenLanguage::ScreenLanguage() : m_texts(l10n::lookupAppLocalizations(m_name)) {}

ScreenLanguage::~ScreenLanguage() = default;

QString ScreenLanguage::code() const { return m_name.section(QLatin1Char('_'), 0, 0); }

bool ScreenLanguage::set(const QString& language) {
  const QString languageCode = language.section(QLatin1Char('_'), 0, 0);
  if (language == m_name || !l10n::isSupported(languageCode)) return false;
  m_texts = l10n::lookupAppLocalizations(languageCode, {}, language.section(QLatin1Char('_'), 1));
  m_name = language;
  return true;
}

}  // namespace brelmx
