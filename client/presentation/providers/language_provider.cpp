/*
 * Picks the interface and communication languages from the stored choice, the device locale and,
 * for a device without a usable non-English locale, the user's country. The constructor resolves a
 * language synchronously from preferences and locale; the slower country lookup runs later as a
 * coroutine and may replace it. That lookup starts only once a connection checker reports no
 * tunnel, and its result is dropped if the user leaves automatic mode meanwhile. Memory is changed
 * before the preferences are written, so a failed write costs only persistence.
 */
#include "presentation/providers/language_provider.h"

#include <QPointer>

#include "core/services/preferences_store.h"
#include "core/utils/clock.h"

namespace brelmx {

namespace {

const QString kModeKey = QStringLiteral("language_mode");
const QString kInitializedKey = QStringLiteral("language_initialized");
const QString kAppCodeKey = QStringLiteral("app_language_code");
const QString kCommunicationCodeKey = QStringLiteral("communication_language_code");
const QString kCountryKey = QStringLiteral("home_country_code");
// Milliseconds since the epoch; a missing stamp is read as 0, which makes the cached country count
// as expired.
const QString kCountryStampKey = QStringLiteral("home_country_ts");
const QString kAuto = QStringLiteral("auto");
const QString kManual = QStringLiteral("manual");

// Without a store (a start-up that could not open it) reads give nothing and writes are skipped.
PreferencesStore* store() { return PreferencesStore::hasInstance() ? &PreferencesStore::instance() : nullptr; }

// A missing store and a missing key look the same to callers, so without a store load() takes the
// first-start path.
std::optional<QString> readString(const QString& key) {
  PreferencesStore* prefs = store();
  return prefs ? prefs->getString(key) : std::nullopt;
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// m_clock is initialised from the m_sources member because the parameter has already been moved
// from; this relies on m_sources being declared before m_clock. The clock is held by reference and
// must outlive the provider.
LanguageProvider::LanguageProvider(Sources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_clock(m_sources.clock ? *m_sources.clock : Clock::current()) {
  // Has to precede load(), which calls deviceLocale through resolveAutoSync().
  if (!m_sources.deviceLocale) m_sources.deviceLocale = &DeviceLocale::current;
  load();
}

QVariantList LanguageProvider::languages() const {
  QVariantList list;
  for (const SupportedLanguage& language : SupportedLanguages::all()) list.append(language.toVariant());
  return list;
}

// Without a checker the answer is false: an unknown tunnel state is treated like a tunnel that is
// up, so no country is asked.
bool LanguageProvider::isDisconnected() const { return m_connectionChecker && !m_connectionChecker(); }

std::optional<SupportedLanguage> LanguageProvider::localeLanguage() const {
  return SupportedLanguages::fromLocale(m_sources.deviceLocale());
}

// A non-English device language wins outright. Otherwise the saved code, which may hold an earlier
// country result, is used if allowed: an English device with a saved "de" gives German (if the
// table has it) with useSaved true, and English with false.
SupportedLanguage LanguageProvider::resolveAutoSync(bool useSaved) const {
  const std::optional<SupportedLanguage> device = localeLanguage();
  if (device && device->code != QLatin1String("en")) return *device;
  if (useSaved) {
    if (const std::optional<QString> saved = readString(kAppCodeKey)) {
      if (auto language = SupportedLanguages::fromCode(*saved)) return *language;
    }
  }
  return device.value_or(SupportedLanguages::english());
}

void LanguageProvider::load() {
  bool firstStart = false;
  try {
    PreferencesStore* prefs = store();
    const bool initialized = prefs && prefs->getBool(kInitializedKey).value_or(false);
    const std::optional<QString> mode = readString(kModeKey);
    if (const std::optional<QString> communication = readString(kCommunicationCodeKey)) {
      m_communicationLanguage = SupportedLanguages::fromCode(*communication).value_or(SupportedLanguages::english());
    }
    const auto storedAppLanguage = [] {
      const std::optional<QString> code = readString(kAppCodeKey);
      return (code ? SupportedLanguages::fromCode(*code) : std::nullopt).value_or(SupportedLanguages::english());
    };
    if (mode) {
      // Any stored word other than "auto" counts as manual.
      m_isAutoMode = *mode == kAuto;
      m_appLanguage = m_isAutoMode ? resolveAutoSync(true) : storedAppLanguage();
    } else if (initialized) {
      // An initialised install without a stored mode keeps its saved language as a manual choice.
      // Writing the mode sends the next start into the branch above.
      m_isAutoMode = false;
      m_appLanguage = storedAppLanguage();
      if (prefs) prefs->setString(kModeKey, kManual);
      m_log.info(QStringLiteral("Migrated existing install → manual (%1)").arg(m_appLanguage.englishName));
    } else {
      firstStart = true;
      m_isAutoMode = true;
      m_appLanguage = resolveAutoSync(false);
      if (prefs) {
        prefs->setString(kModeKey, kAuto);
        prefs->setBool(kInitializedKey, true);
        prefs->setString(kAppCodeKey, m_appLanguage.code);
      }
      // A non-English device language also becomes the communication language; an English result
      // leaves that to the country refinement, which receives firstStart for this purpose.
      if (m_appLanguage.code != QLatin1String("en")) {
        m_communicationLanguage = m_appLanguage;
        if (prefs) prefs->setString(kCommunicationCodeKey, m_communicationLanguage.code);
      }
      m_log.info(QStringLiteral("Fresh install → auto (initial: %1)").arg(m_appLanguage.englishName));
    }
    m_log.info(QStringLiteral("Languages loaded - mode: %1, app: %2, comm: %3")
                   .arg(m_isAutoMode ? kAuto : kManual, m_appLanguage.englishName, m_communicationLanguage.englishName));
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Error loading languages: %1").arg(errorText(e)));
  }
  emit changed();
  if (!m_isAutoMode) return;
  if (isDisconnected()) {
    refineFromGeo(firstStart);
  } else {
    // No checker exists yet while the constructor runs, so the refinement is parked here for
    // setConnectionChecker(), together with whether it may set the communication language.
    m_geoRefinePending = true;
    m_geoRefineSetsCommunication = firstStart;
  }
}

void LanguageProvider::setConnectionChecker(ConnectionChecker checker) {
  m_connectionChecker = std::move(checker);
  if (m_geoRefinePending && m_isAutoMode) {
    // Cleared before the call, so replacing the checker later does not start the refinement again.
    m_geoRefinePending = false;
    refineFromGeo(m_geoRefineSetsCommunication);
  }
}

QCoro::Task<std::optional<QString>> LanguageProvider::geoCountry() {
  // The provider may be destroyed while a lookup is suspended, so self is tested after each
  // co_await before any member is touched.
  QPointer<LanguageProvider> self(this);
  std::optional<QString> cached;
  qint64 stamp = 0;
  if (PreferencesStore* prefs = store()) {
    const QString code = prefs->getString(kCountryKey).value_or(QString()).toUpper();
    if (!code.isEmpty()) cached = code;
    stamp = prefs->getInt(kCountryStampKey).value_or(0);
  }
  const qint64 now = m_clock.now().toMSecsSinceEpoch();
  // The cache holds for 86,400,000 ms, one day: a stamp 23 hours old is answered from here, one
  // exactly 24 hours old triggers a lookup.
  if (cached && now - stamp < kCountryCacheMs) co_return cached;

  std::optional<QString> fetched;
  if (m_sources.backendCountry) fetched = co_await m_sources.backendCountry();
  if (!self) co_return std::nullopt;
  if (!fetched && m_sources.ipCountry) fetched = co_await m_sources.ipCountry();
  if (!self) co_return std::nullopt;
  // Through a tunnel the answer names the server's country.
  if (!isDisconnected()) co_return cached;
  // An expired country is still better than none, so a failed lookup falls back to it and leaves
  // its stamp alone.
  if (!fetched || fetched->isEmpty()) co_return cached;
  const QString country = fetched->toUpper();
  if (PreferencesStore* prefs = store()) {
    prefs->setString(kCountryKey, country);
    prefs->setInt(kCountryStampKey, m_clock.now().toMSecsSinceEpoch());
  }
  co_return country;
}

QCoro::Task<void> LanguageProvider::refineFromGeo(bool setsCommunication) {
  QPointer<LanguageProvider> self(this);
  QString failure;
  try {
    const std::optional<SupportedLanguage> device = localeLanguage();
    // The locale already decides here, so no lookup is spent.
    if (device && device->code != QLatin1String("en")) co_return;
    if (!isDisconnected()) co_return;
    const std::optional<QString> country = co_await geoCountry();
    if (!self || !country) co_return;
    const std::optional<SupportedLanguage> language = SupportedLanguages::fromCountryOverride(*country);
    // The user may have chosen a language while the country was asked for.
    if (!language || !m_isAutoMode) co_return;
    if (language->code != m_appLanguage.code) {
      m_log.info(QStringLiteral("Auto-language: geo %1 → %2").arg(*country, language->englishName));
      m_appLanguage = *language;
      emit changed();
      saveAppLanguage();
    }
    // Checked apart from the app language, so the communication language still follows when the
    // interface already matched the country.
    if (setsCommunication && m_communicationLanguage.code != language->code) {
      m_communicationLanguage = *language;
      saveCommunicationLanguage();
    }
  } catch (const std::exception& e) {
    failure = errorText(e);
  }
  // A lookup can throw after the provider is gone, hence the self test before m_log is used.
  if (self && !failure.isEmpty()) m_log.warning(QStringLiteral("Auto-language geo refinement failed: %1").arg(failure));
}

void LanguageProvider::saveAppLanguage() {
  emit changed();
  try {
    if (PreferencesStore* prefs = store()) prefs->setString(kAppCodeKey, m_appLanguage.code);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Error saving app language: %1").arg(errorText(e)));
  }
  emit changed();
}

void LanguageProvider::saveCommunicationLanguage() {
  try {
    if (PreferencesStore* prefs = store()) prefs->setString(kCommunicationCodeKey, m_communicationLanguage.code);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Error saving communication language: %1").arg(errorText(e)));
  }
}

void LanguageProvider::persistMode() {
  try {
    if (PreferencesStore* prefs = store()) prefs->setString(kModeKey, m_isAutoMode ? kAuto : kManual);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Error saving language mode: %1").arg(errorText(e)));
  }
}

void LanguageProvider::setAppLanguage(const QString& code) {
  if (const auto language = SupportedLanguages::fromCode(code)) setAppLanguage(*language);
}

void LanguageProvider::setAppLanguage(const SupportedLanguage& language) {
  m_log.info(QStringLiteral("Setting app language to: %1").arg(language.englishName));
  // Leaving automatic mode comes before the comparison, so picking the language already shown
  // still pins it. It also makes a refinement waiting for its country discard the answer.
  m_isAutoMode = false;
  persistMode();
  if (language.code != m_appLanguage.code) {
    m_appLanguage = language;
    emit changed();
    saveAppLanguage();
  } else {
    emit changed();
  }
}

QCoro::Task<void> LanguageProvider::enableAutoMode() {
  m_isAutoMode = true;
  persistMode();
  // While a tunnel may be up the country cannot be asked, so the saved language counts.
  const SupportedLanguage resolved = resolveAutoSync(!isDisconnected());
  if (resolved.code != m_appLanguage.code) {
    m_appLanguage = resolved;
    saveAppLanguage();
  }
  emit changed();
  // With the tunnel down, an English device shows English first and may then switch to the
  // country's language; false keeps the communication language as the user has it.
  co_await refineFromGeo(false);
}

void LanguageProvider::setCommunicationLanguage(const SupportedLanguage& language) {
  // The same code again causes neither a signal nor a write. The automatic mode is unaffected by
  // this setter, as it concerns the interface language.
  if (language.code == m_communicationLanguage.code) return;
  m_log.info(QStringLiteral("Setting communication language to: %1").arg(language.englishName));
  m_communicationLanguage = language;
  emit changed();
  saveCommunicationLanguage();
}

}  // namespace brelmx
