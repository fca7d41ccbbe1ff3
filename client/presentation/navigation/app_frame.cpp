/*
 * Makes the interface language's locale the process default, at construction and on each language
 * change, before languageChanged tells bound views to read the language code again.
 */
#include "presentation/navigation/app_frame.h"

#include "presentation/providers/language_provider.h"

namespace brelmx {

AppFrame::AppFrame(LanguageProvider& language, QObject* parent) : QObject(parent), m_language(language) {
  connect(&m_language, &LanguageProvider::changed, this, &AppFrame::applyLocale);
  applyLocale();
}

QLocale AppFrame::locale() const { return m_language.appLanguage().locale(); }

QString AppFrame::languageCode() const { return QLocale::languageToCode(locale().language()); }

void AppFrame::applyLocale() {
  QLocale::setDefault(locale());
  emit languageChanged();
}

}  // namespace brelmx
