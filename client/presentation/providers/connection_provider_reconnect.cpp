// ConnectionProvider: disconnect, the auto-reconnect loop, network changes and settings reconnects.
#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/services/brelmconnect_service.h"
#include "core/services/debug_log_service.h"
#include "core/services/preferences_helper.h"
#include "core/services/ssh_service.h"
#include "core/services/token_service.h"
#include "core/services/vless_service.h"
#include "core/services/wireguard_service.h"
#include "core/smart_connect/smart_connect_runner.h"
#include "core/utils/completion_wait.h"
#include "core/utils/shared_completion.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/network_change_monitor.h"
#include "presentation/providers/reconnect_backoff.h"

namespace brelmx {

QCoro::Task<void> ConnectionProvider::disconnect() { co_await disconnectSteps(false); }

QCoro::Task<void> ConnectionProvider::disconnectClient(VPNProtocol protocol) {
  switch (protocol) {
    case VPNProtocol::vless: co_await m_parts.vless.disconnect(); break;
    case VPNProtocol::brelmconnect: co_await m_parts.brelmConnect.disconnect(); break;
    case VPNProtocol::ssh: co_await m_parts.ssh.disconnect(); break;
    default: co_await m_parts.wireGuard.disconnect(); break;
  }
}

QCoro::Task<void> ConnectionProvider::tellBackendDisconnected() {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_users.disconnectConnections();
  if (alive.alive()) m_log.info(QStringLiteral("Backend told of the disconnect"));
}

void ConnectionProvider::resetAfterDisconnect() {
  m_stallWatch.reset();
  m_state = ConnectionState::disconnected;
  m_currentServer.reset();
  m_currentProtocol.reset();
  m_currentBridge.reset();
  m_connectionStartedAt.reset();
  m_connectedAt.reset();
  m_bytesSent = 0;
  m_bytesReceived = 0;
  m_connectionDuration = std::chrono::milliseconds(0);
  m_smartConnectStatus.reset();
  m_verificationStatus = VerificationStatus::pending;
  m_verificationResult.reset();
  m_beforeStaleHandshake.reset();
}

QCoro::Task<void> ConnectionProvider::disconnectSteps(bool fromReconnectLoop) {
  m_state = ConnectionState::disconnecting;
  m_userInitiatedDisconnect = true;
  m_userDisconnectTimer->stop();
  ++m_connectEpoch;
  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<QString> failure;
  try {
    completeConnection(false);
    if (!fromReconnectLoop) m_autoReconnectDisabled = true;
    m_disconnectCompletedAt.reset();
    m_errorMessage.reset();
    notify();
    tellBackendDisconnected();
    if (m_currentVpnProtocol == VPNProtocol::wireguard || m_currentVpnProtocol == VPNProtocol::auto_) {
      co_await m_clock.sleep(kWireGuardDisconnectPause);
      alive.ensureAlive();
    }
    co_await disconnectClient(m_currentVpnProtocol);
    alive.ensureAlive();
    stopMonitoring();
    m_disconnectCompletedAt = m_clock.now();
    PreferencesHelper::clearActiveConnection();
    const qint64 seconds = secondsSince(m_connectionStartedAt);
    const std::optional<BrelmXServer> server = m_currentServer;
    const std::optional<MimicryProtocol> mimicry = m_currentProtocol;
    const bool bridged = m_currentBridge.has_value();
    resetAfterDisconnect();
    if (server) {
      debugLog().logDisconnection(
          bridged, seconds, server->countryCode,
          mimicry ? std::optional<QString>(name(*mimicry).toLower()) : std::nullopt,
          name(m_currentVpnProtocol).toLower(), server->id, server->name);
    }
    notify();
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  alive.ensureAlive();
  if (failure) {
    m_log.warning(QStringLiteral("Disconnect failed: %1").arg(*failure));
    stopMonitoring();
    m_disconnectCompletedAt = m_clock.now();
    resetAfterDisconnect();
    notify();
  }
  if (!m_disposed) m_userDisconnectTimer->start(kUserDisconnectHold);
}

QCoro::Task<void> ConnectionProvider::sleep(std::chrono::milliseconds duration, bool wakeable) {
  if (!wakeable) {
    co_await m_clock.sleep(duration);
    co_return;
  }
  const Lifetime::Watch alive = m_lifetime.watch();
  const auto wakeup = std::make_shared<SharedCompletion>();
  m_reconnectWakeup = wakeup;
  co_await waitAtMost(*wakeup, m_clock, duration);
  alive.ensureAlive();
  if (m_reconnectWakeup == wakeup) m_reconnectWakeup.reset();
}

QCoro::Task<void> ConnectionProvider::autoReconnect() {
  if (m_autoReconnectDisabled) {
    m_log.info(QStringLiteral("Auto-reconnect: disabled by a user disconnect"));
    co_return;
  }
  if (m_isAutoReconnecting) {
    m_log.info(QStringLiteral("Auto-reconnect: a loop is already running"));
    co_return;
  }
  if (!m_currentServer) {
    m_log.info(QStringLiteral("Auto-reconnect: no server to reconnect to"));
    co_return;
  }
  ConnectRequest snapshot;
  snapshot.server = *m_currentServer;
  snapshot.mimicry = m_currentProtocol;
  snapshot.bridgeServer = m_currentBridge;
  snapshot.useBridge = m_currentBridge.has_value();
  snapshot.protocol = m_currentVpnProtocol;
  snapshot.vlessTransport = m_currentVlessTransport;
  snapshot.wireguardTransport = m_currentWireguardTransport;
  snapshot.brelmconnectTransport = m_currentBrelmconnectTransport;
  snapshot.sshTransport = m_currentSshTransport;

  const Lifetime::Watch alive = m_lifetime.watch();
  m_isAutoReconnecting = true;
  ReconnectBackoff backoff;
  m_state = ConnectionState::reconnecting;
  m_errorMessage.reset();
  notify();

  while (!m_autoReconnectDisabled) {
    if (m_state != ConnectionState::disconnected) {
      co_await disconnectSteps(true);
      alive.ensureAlive();
      if (m_autoReconnectDisabled) break;
      m_state = ConnectionState::reconnecting;
      notify();
    }
    co_await sleep(kReconnectPause, false);
    alive.ensureAlive();
    if (m_autoReconnectDisabled) break;

    ConnectRequest attempt = snapshot;
    attempt.userCountryCode = m_lastUserCountryCode;
    attempt.fipsEnabled = m_lastFipsEnabled;
    attempt.ipv6Enabled = m_lastIpv6Enabled;
    attempt.fragmentConfig = m_lastFragmentConfig;
    bool tokenOk = true;
    try {
      const QString token = co_await m_parts.tokens.ensureValidToken();
      tokenOk = !token.isEmpty();
    } catch (const std::exception& e) {
      alive.ensureAlive();
      m_log.warning(QStringLiteral("Auto-reconnect: no valid token: %1").arg(QString::fromUtf8(e.what())));
      tokenOk = false;
    }
    alive.ensureAlive();
    if (tokenOk) {
      co_await connect(attempt);
      alive.ensureAlive();
    }
    if (m_state == ConnectionState::connected) {
      m_log.info(QStringLiteral("Auto-reconnect succeeded after %1 attempts").arg(backoff.attempts() + 1));
      break;
    }
    co_await sleep(backoff.nextDelay(), true);
    alive.ensureAlive();
  }

  m_isAutoReconnecting = false;
  const std::shared_ptr<SharedCompletion> wakeup = std::exchange(m_reconnectWakeup, nullptr);
  if (wakeup) wakeup->complete();
}

void ConnectionProvider::startNetworkChangeMonitor() {
  if (!m_parts.connectivity) {
    m_log.warning(QStringLiteral("No connectivity monitor: network changes will not restore the tunnel"));
    return;
  }
  m_networkMonitor = std::make_unique<NetworkChangeMonitor>(*m_parts.connectivity, m_clock);
  m_networkMonitor->start();
  QObject::connect(m_networkMonitor.get(), &NetworkChangeMonitor::networkChanged, this,
                   &ConnectionProvider::handleNetworkChange);
}

void ConnectionProvider::handleNetworkChange() {
  m_log.info(QStringLiteral("Network changed"));
  if (m_parts.smartConnect) m_parts.smartConnect->flushTelemetryQueue();
  if (m_autoReconnectDisabled) return;
  if (m_isAutoReconnecting) {
    if (m_reconnectWakeup) m_reconnectWakeup->complete();
    return;
  }
  const bool restorable = m_state == ConnectionState::connected ||
                          ((m_state == ConnectionState::error || m_state == ConnectionState::disconnected) &&
                           m_currentServer.has_value());
  if (!restorable) return;
  if (m_lastConnectedAt && m_lastConnectedAt->msecsTo(m_clock.now()) < 10'000) {
    m_log.info(QStringLiteral("Network change within 10 s of the confirmation: ignored"));
    return;
  }
  autoReconnect();
}

QCoro::Task<void> ConnectionProvider::reconnectWithNewSettings(ConnectRequest settings) {
  if (m_isReconnectingWithNewSettings) {
    m_log.info(QStringLiteral("Settings reconnect already running"));
    co_return;
  }
  if (m_state == ConnectionState::disconnected) {
    m_log.info(QStringLiteral("Settings reconnect: nothing is connected"));
    co_return;
  }
  m_isReconnectingWithNewSettings = true;
  if (m_currentServer) settings.server = *m_currentServer;
  const std::optional<BridgeServer> bridge = m_currentBridge;
  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<QString> failure;
  try {
    if (m_state == ConnectionState::connected || m_state == ConnectionState::connecting ||
        m_state == ConnectionState::error) {
      co_await disconnect();
      alive.ensureAlive();
    }
    co_await m_clock.sleep(kSettingsReconnectPause);
    alive.ensureAlive();
    if (settings.protocol == VPNProtocol::auto_) {
      co_await smartConnect(settings.server, settings.userCountryCode, std::nullopt, std::nullopt, settings.fragmentConfig);
    } else {
      settings.useBridge = bridge.has_value();
      settings.bridgeServer = bridge;
      co_await connect(std::move(settings));
    }
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  alive.ensureAlive();
  if (failure) {
    m_errorMessage = QStringLiteral("Failed to reconnect: ") + *failure;
    notify();
  }
  m_isReconnectingWithNewSettings = false;
}

}  // namespace brelmx
