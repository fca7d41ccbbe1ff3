/*
 * Turns taps, settings changes and engine signals into calls on the connection engine, and answers
 * the page's reads from the live state of engine, server list and settings. The constructor passes
 * their changes on to the views; start then wires the handlers that act on them and considers the
 * automatic connect. A tap, the automatic connect and a settings change each take their own road
 * to the engine, and the waits on the way go through m_clock. The sheet's flag and its card change
 * only in setSheetShowing, so the two stay in step.
 */
#include "presentation/screens/home/home_controller.h"

#include <QTimer>
#include <exception>

#include "app_localizations.h"
#include "core/services/preferences_store.h"
#include "core/utils/country_localizer.h"
#include "presentation/screens/home/home_format.h"
#include "core/constants/vpn_protocols.h"
#include "core/smart_connect/region_config.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/home_actions.h"
#include "presentation/screens/home/home_connection.h"
#include "presentation/screens/servers/server_connect_request.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

const QString kHasEverConnected = QStringLiteral("has_ever_connected");

// Reconnecting counts as well: in each of these three states the automatic connect stands back.
bool isComingUp(ConnectionState state) {
  return state == ConnectionState::connected || state == ConnectionState::connecting ||
         state == ConnectionState::reconnecting;
}

}  // namespace

// m_l10n is built from m_language, so the header must keep m_language declared before it: members
// are initialized in the order of their declaration.
HomeController::HomeController(HomeConnection& connection, ServerProvider& servers, ConnectionSettingsProvider& settings,
                               HomeActions& actions, Clock& clock, QObject* parent)
    : QObject(parent),
      m_connection(connection),
      m_servers(servers),
      m_settings(settings),
      m_actions(actions),
      m_clock(clock),
      m_l10n(l10n::lookupAppLocalizations(m_language, {}, {})),
      m_settingsDebounce(clock.createTimer(this)) {
  m_settingsDebounce->setSingleShot(true);
  // No stored value means that no connection was made yet. The member's default of true is
  // replaced here, before a signal is wired that could read it.
  m_hasEverConnected = PreferencesStore::instance().getBool(kHasEverConnected).value_or(false);
  // Before the views hear of the change.
  QObject::connect(&m_connection, &HomeConnection::changed, this, [this] {
    // The flag turns from false to true once and is stored at that moment; later connects return
    // here without another write.
    if (m_hasEverConnected || !isConnected()) return;
    m_hasEverConnected = true;
    PreferencesStore::instance().setBool(kHasEverConnected, true);
  });
  // Every view of the page follows the engine, the list and the settings.
  for (QObject* source : {static_cast<QObject*>(&m_connection), static_cast<QObject*>(&m_servers),
                          static_cast<QObject*>(&m_settings)}) {
    // Direct connections run in the order they were made, so the flag above is up to date when a
    // view reads hasEverConnected. The loop holds plain QObject pointers, a type without a changed
    // signal, hence the lookup by name at run time.
    QObject::connect(source, SIGNAL(changed()), this, SIGNAL(changed()));
  }
  QObject::connect(m_settingsDebounce.get(), &ClockTimer::timeout, this, &HomeController::reconnectAfterSettingsChange);
}

// Defined here because the header only declares AppLocalizations, and the unique_ptr needs the
// complete type to delete it.
HomeController::~HomeController() = default;

void HomeController::setLanguage(const QString& language) {
  // For pt_BR the code is pt and the part handed on as the last argument is BR. Support is judged
  // by the code alone, so an unknown region does not reject the language.
  const QString code = language.section(QLatin1Char('_'), 0, 0);
  if (language == m_language || !l10n::isSupported(code)) return;
  m_l10n = l10n::lookupAppLocalizations(code, {}, language.section(QLatin1Char('_'), 1));
  m_language = language;
  emit changed();
}

void HomeController::start() {
  if (m_started) return;
  m_started = true;
  if (m_servers.servers().isEmpty()) m_servers.loadServers();
  m_actions.loadAccountState();
  m_actions.handOverToAds();
  // Made after the constructor's forwarding, so the views hear of a change before this handler
  // decides about the sheet.
  QObject::connect(&m_connection, &HomeConnection::changed, this, &HomeController::onConnectionChanged);
  QObject::connect(&m_settings, &ConnectionSettingsProvider::settingChanged, this, &HomeController::onSettingChanged);
  QObject::connect(&m_servers, &ServerProvider::changed, this, &HomeController::onServersChanged);
  // Called once by hand: a list that was filled before the line above has no further signal to
  // send for it.
  onServersChanged();
  checkAutoConnect();
}

void HomeController::applicationStateChanged(Qt::ApplicationState state) {
  if (state != Qt::ApplicationActive) return;
  m_log.info(QStringLiteral("[HomeScreen] App resumed - refreshing ad state"));
  m_actions.refreshAdState();
}

void HomeController::toggle(bool connect) {
  if (connect) {
    // A true does not force a connect. The method reads the state itself and disconnects if the
    // tunnel is already up.
    handleConnectionToggle();
  } else {
    m_connection.disconnect();
  }
}

// The default-constructed server only fills the place. handleConnectionToggle puts the real one in
// afterwards, and reconnectAfterSettingsChange does so when a server is selected.
ConnectionProvider::ConnectRequest HomeController::requestFromSettings(const ConnectionSettingsProvider& settings) {
  return ServerConnectRequest::fromStore(settings).forServer(BrelmXServer{});
}

bool HomeController::hasToken() const {
  const std::optional<QString> token = m_actions.authToken();
  return token && !token->isEmpty();
}

// A tap in the connected state disconnects; in the other states it goes on to find a server, look
// for a token and connect. The server is looked for first, so a user who lacks both is told about
// the server.
QCoro::Task<void> HomeController::handleConnectionToggle() {
  // Turns null when the controller is destroyed. The checks behind the waits for the list and the
  // best server end the coroutine there, before it touches a member again.
  QPointer<HomeController> self(this);
  const bool isConnected = m_connection.state() == ConnectionState::connected;
  m_log.info(QStringLiteral("🔘 _handleConnectionToggle called! isConnected=") +
             (isConnected ? QStringLiteral("true") : QStringLiteral("false")));
  if (isConnected) {
    co_await m_connection.disconnect();
    co_return;
  }

  // The pause comes only before the second and third attempt: a list that stays empty costs three
  // loads and 2 x 500 ms of waiting. A list that already has servers skips the loop.
  for (int attempt = 1; attempt <= kServerLoadAttempts && m_servers.servers().isEmpty(); ++attempt) {
    if (attempt > 1) {
      co_await m_clock.sleep(kServerLoadPause);
      if (!self) co_return;
    }
    m_log.info(QStringLiteral("🔄 Loading servers (attempt %1/%2)...").arg(attempt).arg(kServerLoadAttempts));
    co_await m_servers.loadServers();
    if (!self) co_return;
    if (!m_servers.servers().isEmpty()) m_log.info(QStringLiteral("✅ Servers loaded successfully"));
  }

  std::optional<BrelmXServer> server = m_servers.selectedServer();
  if (!server) {
    m_log.warning(QStringLiteral("⚠️ No server selected, choosing the best server"));
    // The best server serves this one connect. Unlike in the two automatic choices, it is not
    // passed to selectServer.
    std::optional<BrelmXServer> best = co_await m_servers.getBestServer();
    if (!self) co_return;
    server = std::move(best);
  }
  if (!server) {
    m_actions.showError(m_l10n->noServersAvailable());
    co_return;
  }
  if (!hasToken()) {
    m_actions.showError(m_l10n->authenticationRequired());
    co_return;
  }

  // Read after the waits above, so a protocol changed while the list was loading still counts.
  const VPNProtocol protocol = m_settings.vpnProtocol();
  m_log.info(QStringLiteral("🔄 Connecting with protocol: ") + name(protocol));
  if (protocol == VPNProtocol::vless) {
    m_log.info(QStringLiteral("   VLESS transport: ") + name(m_settings.vlessTransport()));
  }
  try {
    if (protocol == VPNProtocol::auto_) {
      m_log.info(QStringLiteral("🚀 Using Smart Connect (Auto mode)"));
      co_await m_connection.smartConnect(*server, m_settings.userCountryCode(), preferredMimicry(m_settings),
                                         m_actions.userId(), m_settings.effectiveFragmentConfig());
    } else {
      m_log.info(QStringLiteral("🔌 Using specific protocol: ") + name(protocol));
      ConnectionProvider::ConnectRequest request = requestFromSettings(m_settings);
      request.server = *server;
      co_await m_connection.connect(std::move(request));
    }
    m_log.info(QStringLiteral("✅ Connection method returned successfully"));
  } catch (const std::exception& e) {
    const QString error = QString::fromUtf8(e.what());
    m_log.error(QStringLiteral("❌ Connection failed with error: ") + error);
    if (self) m_actions.showError(QStringLiteral("Connection failed: ") + error);
  }
}

// The flag is set before the first wait, so a second call returns at once even while the first is
// still polling. Whatever stops this road goes to the log and not to showError, as it would after
// a tap.
QCoro::Task<void> HomeController::checkAutoConnect() {
  if (m_autoConnectChecked) co_return;
  m_autoConnectChecked = true;
  QPointer<HomeController> self(this);
  // At most 30 polls of 100 ms, so 3 s. After that the method goes on with whatever the settings
  // hold, loaded or not.
  for (int poll = 0; poll < kSettingsPolls && m_settings.isLoading(); ++poll) {
    co_await m_clock.sleep(kSettingsPoll);
    if (!self) co_return;
  }
  const bool enabled = m_settings.autoConnectEnabled();
  m_log.info(QStringLiteral("[AutoConnect] Settings loaded, autoConnectEnabled: ") +
             (enabled ? QStringLiteral("true") : QStringLiteral("false")));
  if (!enabled) {
    m_log.info(QStringLiteral("[AutoConnect] Auto-connect is disabled"));
    co_return;
  }
  try {
    // Awaited before the state is read, so the decision below goes by what the check found and
    // does not start a second connect over a tunnel that is up.
    co_await m_connection.checkAndSyncVpnStatus();
  } catch (const std::exception&) {
    // A failed check leaves the state as it was; the connect below decides on it.
  }
  if (!self) co_return;
  if (isComingUp(m_connection.state())) {
    m_log.info(QStringLiteral("[AutoConnect] Already connected or connecting, skipping"));
    co_return;
  }
  if (!hasToken()) {
    m_log.info(QStringLiteral("[AutoConnect] No auth token, skipping auto-connect"));
    co_return;
  }
  co_await m_clock.sleep(kAutoConnectPause);
  if (!self) co_return;

  std::optional<BrelmXServer> server = m_servers.selectedServer();
  // An empty list is not loaded here; this road relies on the load that start has begun. With no
  // selection and no list it ends below without a connect.
  if (!server && !m_servers.servers().isEmpty()) {
    std::optional<BrelmXServer> best = co_await m_servers.getBestServer();
    if (!self) co_return;
    server = best ? std::move(best) : m_servers.firstAutoSelectableServer();
    // Unlike after a tap, the choice is made the selected server, so shownServer and later
    // connects find it.
    if (server) m_servers.selectServer(*server);
  }
  if (!server) {
    m_log.info(QStringLiteral("[AutoConnect] No server available for auto-connect"));
    co_return;
  }
  m_log.info(QStringLiteral("[AutoConnect] Auto-connecting to ") + server->name + QStringLiteral("..."));
  try {
    co_await m_connection.smartConnect(*server, m_settings.userCountryCode(), preferredMimicry(m_settings),
                                       m_actions.userId(), std::nullopt);
    m_log.info(QStringLiteral("[AutoConnect] Auto-connect initiated successfully"));
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("[AutoConnect] Auto-connect failed: ") + QString::fromUtf8(e.what()));
  }
}

void HomeController::onSettingChanged(const ConnectionSettingChangedEvent& event) {
  m_log.info(QStringLiteral("Connection setting changed: ") + event.toString() + QStringLiteral(" (state: ") +
             textForm(m_connection.state()) + QLatin1Char(')'));
  // Taken anew at every change, so the timer's handler compares with the last one. If the epoch is
  // 7 here and a tap raises it to 8 before the timer fires, no reconnect follows.
  m_epochAtSettingsChange = m_connection.connectEpoch();
  m_settingsDebounce->stop();
  // Each change starts the wait afresh. Changes at 0, 200 and 350 ms lead to a single firing at
  // 750 ms, which reads the final settings.
  m_settingsDebounce->start(kSettingsDebounce);
}

void HomeController::reconnectAfterSettingsChange() {
  // A connect or disconnect begun since the last change already went by the new settings.
  if (m_connection.connectEpoch() != m_epochAtSettingsChange) return;
  const ConnectionState state = m_connection.state();
  // A connect in progress is never restarted: the check waits until it has ended.
  if (state == ConnectionState::connecting) {
    // The recorded epoch stays as it was. Once this connect has ended, the next firing still sees
    // the same epoch and can go on to reconnect with the changed settings.
    m_settingsDebounce->start(kSettingsDebounce);
    return;
  }
  // Only a standing tunnel or a failed connect is started again. While disconnected, a settings
  // change must not bring up a tunnel nobody asked for; the next connect reads the settings
  // anyway.
  if (state != ConnectionState::connected && state != ConnectionState::error) return;
  if (!hasToken()) return;
  m_log.info(QStringLiteral("🔄 Auto-reconnecting with new (final) settings..."));
  ConnectionProvider::ConnectRequest request = requestFromSettings(m_settings);
  if (m_servers.selectedServer()) request.server = *m_servers.selectedServer();
  m_connection.reconnectWithNewSettings(std::move(request));
}

void HomeController::chooseSmartConnect() {
  if (m_settings.vpnProtocol() != VPNProtocol::auto_) m_settings.setVpnProtocol(VPNProtocol::auto_);
}

void HomeController::chooseManual() {
  if (m_settings.vpnProtocol() == VPNProtocol::auto_) {
    const VPNProtocol primary = RegionConfig::forCountry(m_settings.userCountryCode()).primaryProtocol;
    // A region may itself name automatic as its protocol. Taking that over would leave the page in
    // automatic mode, so WireGuard steps in.
    m_settings.setVpnProtocol(primary == VPNProtocol::auto_ ? VPNProtocol::wireguard : primary);
  }
  m_actions.openRoute(QStringLiteral("/connection-settings"));
}

void HomeController::openRoute(const QString& route) { m_actions.openRoute(route); }

void HomeController::openServerList() { m_actions.goToBrelmMesh(); }

void HomeController::onConnectionChanged() {
  // An open card gets the new status first, so it holds the last one even when the sheet is about
  // to close.
  if (m_smartConnectCard) m_smartConnectCard->setStatus(m_connection.smartConnectStatus());
  const ConnectionState state = m_connection.state();
  // The sheet opens only if the engine reports a Smart Connect status, so a connect with a fixed
  // protocol shows none. An error state meets neither branch: an open sheet stays open and its
  // retry can be used.
  if (state == ConnectionState::connected && m_isSmartConnectSheetShowing) {
    // After the frame that shows the connected state.
    QTimer::singleShot(0, this, [this] { setSheetShowing(false); });
  } else if ((state == ConnectionState::connecting || state == ConnectionState::reconnecting) &&
      m_connection.smartConnectStatus() && !m_isSmartConnectSheetShowing) {
    setSheetShowing(true);
  }
}

void HomeController::retrySmartConnect() {
  const std::optional<SmartConnectStatus> status = m_connection.smartConnectStatus();
  // Any other stage is ignored, so a late tap on retry cannot start a second run beside a working
  // one. The retry takes the road of a tap and so reads server, token and settings again.
  if (status && status->stage == SmartConnectStage::failed) handleConnectionToggle();
}

void HomeController::disconnect() { m_connection.disconnect(); }

void HomeController::onServersChanged() {
  if (m_choosingServer || m_servers.selectedServer() || m_servers.servers().isEmpty() || isConnected()) return;
  // Set before the choice is queued, so further changes of the list cannot queue a second one.
  // chooseServerAutomatically clears it at its end.
  m_choosingServer = true;
  // After the frame that shows the first auto-selectable server.
  QTimer::singleShot(0, this, [this] { chooseServerAutomatically(); });
}

QCoro::Task<void> HomeController::chooseServerAutomatically() {
  QPointer<HomeController> self(this);
  if (!m_servers.selectedServer() && !isConnected()) {
    std::optional<BrelmXServer> best = co_await m_servers.getBestServer();
    if (!self) co_return;
    if (!best) best = m_servers.firstAutoSelectableServer();
    // Checked again because the user may have picked a server, or a tunnel may have come up,
    // during the wait. Without this the automatic choice would overwrite the user's.
    if (best && !m_servers.selectedServer() && !isConnected()) m_servers.selectServer(*best);
  }
  m_choosingServer = false;
}

QString HomeController::stateName() const { return name(m_connection.state()); }
bool HomeController::isConnected() const { return m_connection.state() == ConnectionState::connected; }
bool HomeController::isConnecting() const {
  return m_connection.state() == ConnectionState::connecting || m_connection.state() == ConnectionState::reconnecting;
}
bool HomeController::isDisconnecting() const { return m_connection.state() == ConnectionState::disconnecting; }
bool HomeController::canDisconnect() const { return m_connection.canDisconnect(); }
bool HomeController::isAutoMode() const { return m_settings.vpnProtocol() == VPNProtocol::auto_; }
QString HomeController::protocolLabel() const { return isAutoMode() ? QString() : name(m_settings.vpnProtocol()); }
QString HomeController::headerStatus() const { return HomeFormat::headerStatusText(m_connection.state(), *m_l10n); }
QString HomeController::headerDot() const { return HomeFormat::headerDotRole(m_connection.state()); }

QString HomeController::headerLocation() const {
  std::optional<QString> location;
  if (const std::optional<BrelmXServer> server = m_connection.currentServer()) {
    // An empty location becomes no city at all, so getCityName is not asked about it and the line
    // is built from the country alone.
    const std::optional<QString> city =
        server->location.isEmpty() ? std::nullopt : std::optional(CountryLocalizer::getCityName(server->location, *m_l10n));
    location = HomeFormat::formattedServerLocation(CountryLocalizer::getCountryName(server->countryCode, *m_l10n), city,
                                                   server->name, server->ipAddress, *m_l10n);
  }
  return HomeFormat::headerLocationLine(m_connection.state(), location, *m_l10n);
}

// The error state pulses too, as long as no connection was ever made.
bool HomeController::showPulse() const {
  return !m_hasEverConnected && !isConnected() && !isConnecting() && !isDisconnecting();
}

QString HomeController::emblemStatus() const {
  // The status value is the index, so the names must follow the order of ConnectionStatus.
  // Reordering that enum would pick a wrong name, and adding to it could read past the end.
  static const char* const names[] = {"connected", "connecting", "disconnecting", "disconnected", "error"};
  return QString::fromLatin1(names[static_cast<int>(HomeFormat::indicatorStatus(m_connection.state()))]);
}

QString HomeController::emblemDark() const {
  return HomeFormat::emblemAsset(HomeFormat::indicatorStatus(m_connection.state()), true);
}

QString HomeController::emblemLight() const {
  return HomeFormat::emblemAsset(HomeFormat::indicatorStatus(m_connection.state()), false);
}

// A tunnel up that the traffic check found carrying nothing is not called protected.
QString HomeController::statusText() const {
  return noInternet() ? m_l10n->noInternet() : HomeFormat::statusText(m_connection.state(), *m_l10n);
}
QString HomeController::statusRole() const {
  // Goes by the same test as statusText, so the words and their colour role change together. The
  // header does not use this test and keeps its connected text and dot.
  return noInternet() ? QStringLiteral("danger") : HomeFormat::statusRole(m_connection.state());
}

QString HomeController::subtitle() const {
  return HomeFormat::subtitle(m_connection.state(), m_connection.currentServer(), m_connection.verificationResult(),
                              m_connection.verificationStatus(), m_connection.errorMessage(), *m_l10n);
}

bool HomeController::showDuration() const { return isConnected() && m_connection.connectedAt().has_value(); }

QString HomeController::durationText() const {
  const std::optional<QDateTime> since = m_connection.connectedAt();
  // A clock set back after the connect would give a negative span: 5 s before the start counts as
  // 0 and not as -5, which formatDuration relies on.
  const qint64 seconds = since ? std::max<qint64>(0, since->secsTo(m_clock.now())) : 0;
  return HomeFormat::formatDuration(seconds, m_language.section(QLatin1Char('_'), 0, 0), *m_l10n);
}

bool HomeController::noInternet() const {
  // A failed check counts only while connected, so a result that outlives its tunnel raises no
  // warning.
  return isConnected() && m_connection.verificationStatus() == VerificationStatus::failed;
}

// The service keeps its firewall up after a disconnect while the choice is on; before the first
// tunnel it knows no server and holds the choice for the first connect.
bool HomeController::killSwitchBlocking() const {
  const ConnectionState state = m_connection.state();
  return m_settings.killSwitchEnabled() && m_hasEverConnected &&
         (state == ConnectionState::disconnected || state == ConnectionState::error);
}

// While connected, the server in use goes before the selected one: connected to A with B selected,
// the card shows A, and B once the tunnel is down. The first auto-selectable server is a
// suggestion for the next connect, so it is not offered while connected; then an unknown server
// yields nothing.
std::optional<BrelmXServer> HomeController::shownServer() const {
  const std::optional<BrelmXServer> current = m_connection.currentServer();
  if (isConnected() && current) return current;
  if (m_servers.selectedServer()) return m_servers.selectedServer();
  if (current) return current;
  if (!isConnected()) return m_servers.firstAutoSelectableServer();
  return std::nullopt;
}

HomeServerSummary HomeController::serverCard() const {
  const std::optional<BrelmXServer> server = shownServer();
  if (!server) return {};
  // The country field stands in for a missing code when the name is looked up. The flag below goes
  // by the code alone.
  const QString code = server->countryCode.isEmpty() ? server->country : server->countryCode;
  QString latency;
  if (server->latencyMs) {
    latency = m_l10n->msLatency(ui::RtlHelper::formatNumber(m_language.section(QLatin1Char('_'), 0, 0), *server->latencyMs));
  }
  // The values go in by position, so they must keep the order that HomeServerSummary expects.
  // Without a measured latency the text stays empty and signalRole answers dim.
  return {false,
          CountryLocalizer::flagOrNeutral(server->countryCode),
          CountryLocalizer::getCountryName(code, *m_l10n),
          HomeFormat::locationText(*server, *m_l10n),
          latency,
          HomeFormat::signalRole(server->latencyMs),
          isConnected()};
}

void HomeController::cancelSmartConnect() {
  // The disconnect is begun and not awaited, so the sheet closes at once and does not wait for the
  // engine.
  m_connection.disconnect();
  setSheetShowing(false);
}

void HomeController::smartConnectSheetClosed() { setSheetShowing(false); }

void HomeController::setSheetShowing(bool showing) {
  // Closing can be asked for twice, by cancel and then by the sheet's own report. The second call
  // ends here and sends no further sheetChanged.
  if (m_isSmartConnectSheetShowing == showing) return;
  m_isSmartConnectSheetShowing = showing;
  // The card may be closing from one of its own buttons.
  if (m_smartConnectCard) m_smartConnectCard->deleteLater();
  // deleteLater keeps the object alive until control is back in the event loop, and the QPointer
  // would point to it until then. Cleared by hand, it makes the readers of sheetChanged see no
  // card at once.
  m_smartConnectCard = nullptr;
  if (showing) {
    const auto cancel = [this] { cancelSmartConnect(); };
    // The card starts with the present status because it has missed the signals sent before it
    // existed. Later ones reach it through onConnectionChanged. Two of its three actions cancel
    // the run.
    m_smartConnectCard = new SmartConnectProgressModel(m_connection.smartConnectStatus(),
                                                       {[this] { retrySmartConnect(); }, cancel, cancel}, this);
  }
  // Sent last, when flag and card agree, because both properties are read again on this signal.
  emit sheetChanged();
}

}  // namespace brelmx
