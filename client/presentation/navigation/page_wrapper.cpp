/*
 * Keeps the state that surrounds the pages: text direction, top inset, tray texts and the two
 * update prompts fed by one version provider. A language change announces the direction and renews
 * the tray texts, while start() sets those texts first and then begins the version checks.
 */
#include "presentation/navigation/page_wrapper.h"

#include "app_localizations.h"
#include "presentation/localization/supported_languages.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/language_provider.h"
#include "presentation/tray/linux_tray_service.h"

namespace brelmx {

// The update controllers take m_appVersion and m_link, so those two must stay declared before them
// in the class.
PageWrapper::PageWrapper(LanguageProvider& language, RestApiClient* client, AppNavigator& navigator,
                         UpdateLink::Opener openLink, Clock& clock, QObject* parent)
    : QObject(parent),
      m_language(language),
      m_link(std::move(openLink)),
      m_appVersion(client ? std::make_unique<AppVersionService>(*client) : nullptr, clock),
      m_forceUpdate(m_appVersion, m_link),
      m_softUpdate(m_appVersion, m_link) {
  connect(&m_language, &LanguageProvider::changed, this, &PageWrapper::directionChanged);
  connect(&m_language, &LanguageProvider::changed, this, &PageWrapper::syncTrayTexts);
  connect(&m_forceUpdate, &ForceUpdateOverlayController::shown, &navigator, &AppNavigator::refusePops);
}

PageWrapper::~PageWrapper() = default;

bool PageWrapper::rightToLeft() const {
  const QString code = QLocale::languageToCode(m_language.appLanguage().locale().language());
  const auto language = SupportedLanguages::fromCode(code);
  return language && language->rightToLeft;
}

void PageWrapper::setTopInset(qreal inset) {
  // Skips the signal for an unchanged inset. Against 0 the fuzzy comparison holds only for an
  // exact 0.
  if (qFuzzyCompare(inset, m_topInset)) return;
  m_topInset = inset;
  emit topInsetChanged();
}

void PageWrapper::syncTrayTexts() {
  const SupportedLanguage& language = m_language.appLanguage();
  LinuxTrayService::instance().syncLocalizations(
      l10n::lookupAppLocalizations(language.languageCode(), language.script, language.region));
}

void PageWrapper::start() {
  // Stands before the guard: a repeated start() renews the tray texts but does not begin the
  // checks twice.
  syncTrayTexts();
  if (m_started) return;
  m_started = true;
  m_appVersion.initialize();
}

}  // namespace brelmx
