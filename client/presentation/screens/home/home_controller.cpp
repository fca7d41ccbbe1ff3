#include "presentation/screens/home/home_controller.h"

#include <QTimer>
#include <exception>

#include "app_localizations.h"
#include "core/constants/vpn_protocols.h"
#include "core/smart_connect/region_config.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/home/home_actions.h"
#include "presentation/screens/home/home_connection.h"

namespace brelmx {

namespace {

bool isComingUp(ConnectionState state) {
  return state == ConnectionState::connected || state == ConnectionState::connecting ||
         state == ConnectionState::reconnecting;
}

}  // namespace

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
  QObject::connect(m_settingsDebounce.get(), &ClockTimer::timeout, this, &HomeController::reconnectAfterSettingsChange);
}

HomeController::~HomeController() = default;

void HomeController::setLanguage(const QString& language) {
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
  QObject::connect(&m_connection, &HomeConnection::changed, this, &HomeController::onConnectionChanged);
  QObject::connect(&m_settings, &ConnectionSettingsProvider::settingChanged, this, &HomeController::onSettingChanged);
  checkAutoConnect();
}

void HomeController::toggle(bool connect) {
  if (connect) {
    handleConnectionToggle();
  } else {
    m_connection.disconnect();
  }
}

std::optional<MimicryProtocol> HomeController::connectMimicry(const ConnectionSettingsProvider& settings) {
  if (settings.mimicryMode() == MimicryMode::auto_ && settings.autoDetectedMimicry()) {
    return settings.autoDetectedMimicry();
  }
  return settings.selectedMimicry();
}

std::optional<MimicryProtocol> HomeController::preferredMimicry(const ConnectionSettingsProvider& settings) {
  if (settings.mimicryMode() == MimicryMode::manual) return settings.selectedMimicry();
  return std::nullopt;
}

ConnectionProvider::ConnectRequest HomeController::requestFromSettings(const ConnectionSettingsProvider& settings) {
  ConnectionProvider::ConnectRequest request;
  request.mimicry = connectMimicry(settings);
  request.userCountryCode = settings.userCountryCode();
  request.protocol = settings.vpnProtocol();
  request.vlessTransport = settings.vlessTransport();
  request.wireguardTransport = settings.wireguardTransport();
  request.brelmconnectTransport = settings.brelmconnectTransport();
  request.sshTransport = settings.sshTransport();
  request.fipsEnabled = settings.fipsEnabled();
  request.ipv6Enabled = settings.ipv6Enabled();
  request.fragmentConfig = settings.effectiveFragmentConfig();
  return request;
}

bool HomeController::hasToken() const {
  const std::optional<QString> token = m_actions.authToken();
  return token && !token->isEmpty();
}

QCoro::Task<void> HomeController::handleConnectionToggle() {
  QPointer<HomeController> self(this);
  const bool isConnected = m_connection.state() == ConnectionState::connected;
  m_log.info(QStringLiteral("🔘 _handleConnectionToggle called! isConnected=") +
             (isConnected ? QStringLiteral("true") : QStringLiteral("false")));
  if (isConnected) {
    co_await m_connection.disconnect();
    co_return;
  }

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

QCoro::Task<void> HomeController::checkAutoConnect() {
  if (m_autoConnectChecked) co_return;
  m_autoConnectChecked = true;
  QPointer<HomeController> self(this);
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
  if (!server && !m_servers.servers().isEmpty()) {
    std::optional<BrelmXServer> best = co_await m_servers.getBestServer();
    if (!self) co_return;
    server = best ? std::move(best) : m_servers.firstAutoSelectableServer();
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
  m_settingsDebounce->stop();
  m_settingsDebounce->start(kSettingsDebounce);
}

void HomeController::reconnectAfterSettingsChange() {
  const ConnectionState state = m_connection.state();
  if (state != ConnectionState::connected && state != ConnectionState::connecting && state != ConnectionState::error) {
    return;
  }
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
    m_settings.setVpnProtocol(primary == VPNProtocol::auto_ ? VPNProtocol::wireguard : primary);
  }
  m_actions.openRoute(QStringLiteral("/connection-settings"));
}

void HomeController::openRoute(const QString& route) { m_actions.openRoute(route); }

void HomeController::openServerList() { m_actions.goToBrelmMesh(); }

void HomeController::onConnectionChanged() {
  const ConnectionState state = m_connection.state();
  if (state == ConnectionState::connected && m_isSmartConnectSheetShowing) {
    // After the frame that shows the connected state.
    QTimer::singleShot(0, this, [this] { setSheetShowing(false); });
  } else if ((state == ConnectionState::connecting || state == ConnectionState::reconnecting) &&
      m_connection.smartConnectStatus() && !m_isSmartConnectSheetShowing) {
    setSheetShowing(true);
  }
  emit changed();
}

void HomeController::retrySmartConnect() {
  const std::optional<SmartConnectStatus> status = m_connection.smartConnectStatus();
  if (status && status->stage == SmartConnectStage::failed) handleConnectionToggle();
}

void HomeController::cancelSmartConnect() {
  m_connection.disconnect();
  setSheetShowing(false);
}

void HomeController::smartConnectSheetClosed() { setSheetShowing(false); }

void HomeController::setSheetShowing(bool showing) {
  if (m_isSmartConnectSheetShowing == showing) return;
  m_isSmartConnectSheetShowing = showing;
  emit sheetChanged();
}

}  // namespace brelmx
