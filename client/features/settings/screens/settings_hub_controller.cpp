/*
 * Backs the settings page: it turns provider state into subtitles and choice lists, and carries
 * the user's switches to the providers and the VPN service. Theme, language and Smart Connect are
 * read from their providers at each call, while auto-connect, kill switch and auto-claim are
 * members that load fills and the actions update. The choice lists and the choose or pick methods
 * share row numbers, so the order of one must match the other. Coroutines watch the lifetime and
 * check it before they use a member after a wait.
 */
#include "features/settings/screens/settings_hub_controller.h"

#include "app_localizations.h"
#include "core/platform/wireguard_channel.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/providers/auth_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/providers/navigation_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/providers/user_settings_provider.h"
#include "presentation/screens/settings/connection_settings/kill_switch_toggle.h"

namespace brelmx {

namespace {

const QString kSeparator = QStringLiteral(" · ");

QString outcomeText(KillSwitchAnswer::Outcome outcome) {
  switch (outcome) {
    case KillSwitchAnswer::Outcome::applied:
      return QStringLiteral("applied");
    case KillSwitchAnswer::Outcome::refused:
      break;
  }
  // Reached for refused and for a value outside the enumerators, so the log line has a word in
  // either case.
  return QStringLiteral("refused");
}

}  // namespace

SettingsHubController::SettingsHubController(Parts parts, bool embedded, QObject* parent)
    : QObject(parent), m_parts(parts), m_embedded(embedded) {
  // The account card, the appearance rows and Smart Connect follow their providers; the other
  // switches do not.
  if (m_parts.auth) connect(m_parts.auth, &AuthProvider::changed, this, &SettingsHubController::changed);
  // These providers are references and need no null test, unlike auth. Signal is tied to signal,
  // so a provider's change is passed straight on as this object's own.
  connect(&m_parts.connection, &ConnectionSettingsProvider::changed, this, &SettingsHubController::changed);
  connect(&m_parts.theme, &ThemeProvider::changed, this, &SettingsHubController::changed);
  connect(&m_parts.language, &LanguageProvider::changed, this, &SettingsHubController::changed);
}

// Coroutines still waiting find their watch ended and leave the members alone.
SettingsHubController::~SettingsHubController() { m_lifetime.end(); }

void SettingsHubController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString SettingsHubController::profileSubtitle() const {
  // No auth provider and an empty address read alike: not logged in.
  const QString email = m_parts.auth ? m_parts.auth->userEmail() : QString();
  return email.isEmpty() ? m_language.texts().notLoggedIn() : email;
}

QString SettingsHubController::killSwitchSubtitle() const {
  const auto& texts = m_language.texts();
  return m_killSwitch ? texts.internetBlockedIfVpnDisconnects() : texts.blockInternetIfVpnDisconnects();
}

// Derived from the protocol rather than from a flag of its own, so choosing another protocol
// elsewhere also turns this switch off on the page.
bool SettingsHubController::smartConnect() const { return m_parts.connection.vpnProtocol() == VPNProtocol::auto_; }

QString SettingsHubController::smartConnectSubtitle() const {
  const auto& texts = m_language.texts();
  return smartConnect() ? texts.automaticallyFindBestProtocol() : texts.usingDefaultHttpsProtocolOnly();
}

QString SettingsHubController::themeSubtitle() const {
  const auto& texts = m_language.texts();
  switch (m_parts.theme.themeMode()) {
    case ThemeProvider::ThemeMode::dark:
      return texts.themeDark();
    case ThemeProvider::ThemeMode::light:
      return texts.themeLight();
    case ThemeProvider::ThemeMode::system:
      break;
  }
  return texts.themeSystem();
}

QString SettingsHubController::languageSubtitle() const {
  const QString native = m_parts.language.appLanguage().nativeName;
  // A language picked by hand shows its name alone; in automatic mode the word for automatic and
  // the separator come before the language now in use.
  if (!m_parts.language.isAutoMode()) return native;
  return m_language.texts().languageAutomatic() + kSeparator + native;
}

QString SettingsHubController::autoClaimStatus() const {
  const auto& texts = m_language.texts();
  return autoClaimToWallet() ? texts.autoClaimToWalletShort() : texts.autoClaimOff();
}

QString SettingsHubController::autoClaimLabel() const {
  const auto& texts = m_language.texts();
  return autoClaimToWallet() ? texts.toWallet(QString()) : texts.off();
}

// Row 0 is off and row 1 is the wallet, the numbers chooseAutoClaim expects.
QVariantList SettingsHubController::autoClaimChoices() const {
  const auto& texts = m_language.texts();
  return {QVariantMap{{QStringLiteral("title"), texts.off()}, {QStringLiteral("selected"), !autoClaimToWallet()}},
          QVariantMap{{QStringLiteral("title"), texts.toWallet(QString())},
                      {QStringLiteral("selected"), autoClaimToWallet()}}};
}

QVariantList SettingsHubController::themeChoices() const {
  const auto& texts = m_language.texts();
  const ThemeProvider::ThemeMode current = m_parts.theme.themeMode();
  const auto choice = [current](const QString& title, const QString& subtitle, ThemeProvider::ThemeMode mode) {
    return QVariantMap{{QStringLiteral("title"), title},
                       {QStringLiteral("subtitle"), subtitle},
                       {QStringLiteral("selected"), current == mode}};
  };
  // The order system, light, dark must stay that of kModes in chooseTheme, which turns the row
  // number back into a mode.
  return {choice(texts.themeSystem(), texts.themeSystemSubtitle(), ThemeProvider::ThemeMode::system),
          choice(texts.themeLight(), texts.themeLightSubtitle(), ThemeProvider::ThemeMode::light),
          choice(texts.themeDark(), texts.themeDarkSubtitle(), ThemeProvider::ThemeMode::dark)};
}

// Row 0 is the automatic choice and the languages follow in the order of
// SupportedLanguages::all(), so row 3 is the list's element 2. pickLanguage counts on this shift
// by one.
QVariantList SettingsHubController::languageChoices() const {
  const auto& texts = m_language.texts();
  const bool automatic = m_parts.language.isAutoMode();
  const QString current = m_parts.language.code();
  QVariantList list;
  list.append(QVariantMap{{QStringLiteral("title"), texts.languageAutomatic()},
                          {QStringLiteral("subtitle"), automatic ? texts.languageAutomaticSubtitle() + kSeparator +
                                                                       m_parts.language.appLanguage().nativeName
                                                                 : texts.languageAutomaticSubtitle()},
                          {QStringLiteral("icon"), QStringLiteral("assets/icons/global.svg")},
                          {QStringLiteral("selected"), automatic}});
  for (const SupportedLanguage& language : SupportedLanguages::all()) {
    // The English name is left out where it equals the native one, so it is not shown twice. In
    // automatic mode no language row is selected, even the one in use, because row 0 already is.
    list.append(QVariantMap{
        {QStringLiteral("title"), language.flag + QStringLiteral("  ") + language.nativeName},
        {QStringLiteral("subtitle"), language.englishName == language.nativeName ? QString() : language.englishName},
        {QStringLiteral("icon"), QString()},
        {QStringLiteral("selected"), !automatic && language.code == current}});
  }
  return list;
}

QCoro::Task<void> SettingsHubController::load() {
  // Taken over as a copy: the page shows this value until setAutoConnect or another load changes
  // it.
  m_autoConnect = m_parts.connection.autoConnectEnabled();
  emit changed();
  // Each loader runs to its first wait before the next starts, so the service hears the
  // Smart Connect flag first and the kill switch second.
  QCoro::Task<void> smart = loadSmartConnect();
  // QCoro tasks start running when they are called, not when they are awaited, so these calls set
  // the order and the waits below only collect the ends.
  QCoro::Task<void> kill = loadKillSwitch();
  QCoro::Task<void> claim = loadAutoClaim();
  // Awaiting the three keeps load unfinished until the last of them is done.
  co_await std::move(smart);
  co_await std::move(kill);
  co_await std::move(claim);
}

QCoro::Task<void> SettingsHubController::loadSmartConnect() {
  const Lifetime::Watch watch = m_lifetime.watch();
  // Read before the wait, so the service gets the choice as it stood when loading began.
  const bool enabled = smartConnect();
  try {
    co_await WireGuardChannel::setSmartConnectEnabled(enabled);
  } catch (const std::exception& e) {
    // The logger is a member, so it is used only while this object lives; the failure changes
    // nothing on the page.
    if (watch.alive())
      m_log.warning(QStringLiteral("Failed to load Smart Connect status: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> SettingsHubController::loadKillSwitch() {
  const bool stored = m_parts.connection.killSwitchEnabled();
  m_killSwitch = stored;
  // Shows the stored choice before the host answers. Nothing of this object is used after the wait
  // below, so no watch is needed.
  emit changed();
  // The host follows the stored choice; a refusal is logged by the channel.
  co_await WireGuardChannel::answerKillSwitch(stored);
}

QCoro::Task<void> SettingsHubController::loadAutoClaim() {
  const Lifetime::Watch watch = m_lifetime.watch();
  // Marks the auto-claim row as busy until the settings are there; it is lowered again below, also
  // when there is no provider.
  m_autoClaimUpdating = true;
  emit changed();
  UserSettingsProvider* provider = m_parts.userSettings;
  // Loads only when the provider holds no settings yet, so opening the page again reuses them.
  if (provider && !provider->settings()) {
    co_await provider->loadSettings();
    if (!watch.alive()) co_return;
  }
  // Asked a second time because loading can end without settings; m_autoClaim then keeps its
  // value.
  if (provider && provider->settings()) m_autoClaim = provider->settings()->autoClaimType;
  m_autoClaimUpdating = false;
  emit changed();
}

void SettingsHubController::setAutoConnect(bool enabled) {
  m_autoConnect = enabled;
  emit changed();
  // The page changes first and the provider is told afterwards, with no answer to wait for.
  m_parts.connection.setAutoConnectEnabled(enabled);
}

QCoro::Task<void> SettingsHubController::switchKillSwitch(bool enabled) {
  const Lifetime::Watch watch = m_lifetime.watch();
  // m_killSwitch is left alone until the answer is in, so the page does not claim a protection
  // that the host has not applied.
  const KillSwitchAnswer answer = co_await m_parts.killSwitch.switchTo(enabled);
  if (!watch.alive()) co_return;
  m_log.info(QStringLiteral("Kill Switch native apply: %1 (enabled=%2)")
                 .arg(outcomeText(answer.outcome), enabled ? QStringLiteral("true") : QStringLiteral("false")));
  const auto& texts = m_language.texts();
  // A refusal stores nothing and leaves the switch where it was.
  if (answer.outcome == KillSwitchAnswer::Outcome::refused) {
    m_log.warning(QStringLiteral("Failed to set Kill Switch: ") + answer.cause);
    // The value is the same as before, but the signal makes the view read it again and so drop a
    // position the user has already flipped.
    emit changed();
    emit snackbar(texts.failedToSetKillSwitch(answer.cause), QStringLiteral("error"), 3000);
    co_return;
  }
  m_killSwitch = enabled;
  emit changed();
  if (!enabled) {
    emit snackbar(texts.killSwitchDisabled(), QStringLiteral("info"), 2000);
  } else {
    emit snackbar(texts.killSwitchEnabled(), QStringLiteral("success"), 2000);
  }
}

QCoro::Task<void> SettingsHubController::switchSmartConnect(bool enabled) {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    // The service is asked first. If it throws, the coroutine ends in the handler and the provider
    // keeps its flag and protocol.
    co_await WireGuardChannel::setSmartConnectEnabled(enabled);
  } catch (const std::exception& e) {
    if (!watch.alive()) co_return;
    m_log.warning(QString::fromUtf8(e.what()));
    emit snackbar(m_language.texts().failedToUpdateSmartConnect(), QStringLiteral("error"), 3000);
    co_return;
  }
  if (!watch.alive()) co_return;
  // Off always means WireGuard, on the automatic choice.
  m_parts.connection.setSmartConnectEnabled(enabled);
  // This is the value smartConnect() reads, so the flag alone would not move the switch: true
  // stores auto_, false stores wireguard.
  m_parts.connection.setVpnProtocol(enabled ? VPNProtocol::auto_ : VPNProtocol::wireguard);
  const auto& texts = m_language.texts();
  emit snackbar(enabled ? texts.smartConnectEnabled() : texts.smartConnectDisabled(), QStringLiteral("success"), 3000);
}

QString SettingsHubController::autoClaimMessage(AutoClaimType type) const {
  const auto& texts = m_language.texts();
  return type == AutoClaimType::toWallet ? texts.autoClaimToWalletEnabled() : texts.autoClaimDisabled();
}

void SettingsHubController::chooseAutoClaim(int index) {
  // Any row but 1 counts as off, so a number out of range can only disable.
  const AutoClaimType type = index == 1 ? AutoClaimType::toWallet : AutoClaimType::disabled;
  // Picking the row already in force sends no request and shows no message.
  if (type != m_autoClaim) changeAutoClaim(type);
}

QCoro::Task<void> SettingsHubController::changeAutoClaim(AutoClaimType type) {
  const Lifetime::Watch watch = m_lifetime.watch();
  m_autoClaimUpdating = true;
  emit changed();
  // Stays false without a settings provider, so that case ends in the failure message like a
  // refused change.
  bool accepted = false;
  if (m_parts.userSettings) {
    accepted = co_await m_parts.userSettings->setAutoClaimType(type);
    if (!watch.alive()) co_return;
  }
  m_autoClaimUpdating = false;
  // Taken over only once accepted; after a failure the row goes back to showing the earlier
  // choice.
  if (accepted) m_autoClaim = type;
  emit changed();
  if (accepted) {
    emit snackbar(autoClaimMessage(type), QStringLiteral("success"), 3000);
  } else {
    emit snackbar(m_language.texts().failedToUpdateSettings(), QStringLiteral("error"), 3000);
  }
}

void SettingsHubController::chooseTheme(int index) {
  static constexpr ThemeProvider::ThemeMode kModes[] = {
      ThemeProvider::ThemeMode::system, ThemeProvider::ThemeMode::light, ThemeProvider::ThemeMode::dark};
  // A row outside 0 to 2 is ignored. The bound must grow with kModes if a mode is added.
  if (index >= 0 && index < 3) m_parts.theme.setThemeMode(kModes[index]);
}

QCoro::Task<void> SettingsHubController::pickLanguage(int index) {
  const Lifetime::Watch watch = m_lifetime.watch();
  const auto& languages = SupportedLanguages::all();
  // The size itself is allowed because row 0 is not in the list: with 10 languages, rows 0 to 10
  // are valid and 11 is refused.
  if (index < 0 || index > static_cast<int>(languages.size())) co_return;
  QString name;
  if (index == 0) {
    co_await m_parts.language.enableAutoMode();
    if (!watch.alive()) co_return;
    // Read after the wait, so the word comes from the texts in force once automatic mode is on.
    name = m_language.texts().languageAutomatic();
  } else {
    // Takes off the automatic row: row 1 is element 0. The check above keeps this inside the list.
    const SupportedLanguage& chosen = languages[static_cast<size_t>(index - 1)];
    m_parts.language.setAppLanguage(chosen);
    name = chosen.nativeName;
  }
  emit languageSheetDone();
  emit snackbar(m_language.texts().languageChangedTo(name), QStringLiteral("success"), 3000);
}

QCoro::Task<void> SettingsHubController::signOut() {
  const Lifetime::Watch watch = m_lifetime.watch();
  if (m_parts.auth) {
    // The login page comes only after the logout has ended. Without an auth provider there is
    // nothing to end and it follows at once.
    co_await m_parts.auth->logout();
    if (!watch.alive()) co_return;
  }
  m_parts.navigator.pushNamedAndClear(QStringLiteral("/login"));
}

void SettingsHubController::openRoute(const QString& route) {
  try {
    // An exception from the navigator is logged and goes no further, so the page stays usable.
    m_parts.navigator.pushNamed(route);
  } catch (const std::exception& e) {
    m_log.error(QString::fromUtf8(e.what()));
  }
}

void SettingsHubController::openProfile(int tab) { m_parts.navigator.pushNamed(QStringLiteral("/profile"), tab); }

void SettingsHubController::openWallet(int page) {
  // On its own the page lies over the tabs and has to be popped before the wallet can be seen;
  // embedded, there is no page of its own to remove.
  if (!m_embedded) m_parts.navigator.pop();
  switch (page) {
    case 1:
      m_parts.navigation.goToWalletStaking();
      break;
    case 2:
      m_parts.navigation.goToRewards();
      break;
    // Any page other than 1 or 2 leads to the balance.
    default:
      m_parts.navigation.goToWalletBalance();
  }
}

void SettingsHubController::back() {
  // The test for embedded comes first, so an embedded page never pops another one. On its own, the
  // page turns to the home tab only when pop reports that it removed nothing.
  if (m_embedded || !m_parts.navigator.pop()) m_parts.navigation.switchToTab(NavigationProvider::home);
}

}  // namespace brelmx
