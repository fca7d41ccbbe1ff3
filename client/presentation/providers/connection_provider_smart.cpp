// ConnectionProvider: the Smart Connect road and the background traffic check.
#include <algorithm>

#include "core/constants/vpn_protocols.h"
#include "core/services/preferences_helper.h"
#include "core/services/token_service.h"
#include "core/services/traffic_verifier.h"
#include "core/services/wireguard_handshake.h"
#include "core/smart_connect/smart_connect_runner.h"
#include "data/repositories/bridge_repository.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/device_dns_protection.h"

namespace brelmx {

void ConnectionProvider::failSmartConnect(const QString& message, int attempts) {
  m_state = ConnectionState::error;
  m_errorMessage = message;
  m_smartConnectStatus = SmartConnectStatus::failed(message, attempts);
  endConnectRun(m_connectEpoch);
  notify();
}

QCoro::Task<std::optional<ConnectionResult>> ConnectionProvider::smartConnect(
    BrelmXServer server, std::optional<QString> userCountryCode, std::optional<MimicryProtocol> preferredMimicry,
    std::optional<QString> userId, std::optional<FragmentConfig> fragmentConfig) {
  const qint64 epoch = ++m_connectEpoch;
  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<QString> failure;
  try {
    std::optional<ConnectionResult> result =
        co_await runSmartConnect(std::move(server), std::move(userCountryCode), preferredMimicry, std::move(userId),
                                 std::move(fragmentConfig), epoch);
    co_return result;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  alive.ensureAlive();
  if (connectSuperseded(epoch)) {
    endConnectRun(epoch);
  } else {
    failSmartConnect(*failure, 0);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<ConnectionResult>> ConnectionProvider::runSmartConnect(
    BrelmXServer server, std::optional<QString> userCountryCode, std::optional<MimicryProtocol> preferredMimicry,
    std::optional<QString> userId, std::optional<FragmentConfig> fragmentConfig, qint64 epoch) {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (m_dnsProvider && m_dnsProvider->isDnsVpnEnabled()) {
    co_await m_dnsProvider->disableDnsVpn();
    alive.ensureAlive();
    if (connectSuperseded(epoch)) {
      endConnectRun(epoch);
      co_return std::nullopt;
    }
  }
  m_state = ConnectionState::connecting;
  m_smartConnectStatus = SmartConnectStatus::initial();
  m_currentServer = server;
  m_errorMessage.reset();
  m_connectRunEpoch = epoch;
  m_connectionAttemptStartedAt = m_clock.now();
  m_disconnectCompletedAt.reset();
  notify();

  QString accessToken;
  bool tokenOk = true;
  try {
    accessToken = co_await m_parts.tokens.ensureValidToken();
  } catch (const std::exception&) {
    tokenOk = false;
  }
  alive.ensureAlive();
  if (!tokenOk) {
    if (connectSuperseded(epoch)) {
      endConnectRun(epoch);
    } else {
      failSmartConnect(QStringLiteral("Authentication failed"), 0);
    }
    co_return std::nullopt;
  }
  if (!m_parts.smartConnect) throw std::runtime_error("Smart Connect is not available in this build");
  // Read for every run, so a bridge mode chosen since the last manual connect is honoured here too.
  const BridgeSettings bridgeSettings = co_await m_parts.bridges.getBridgeSettings();
  alive.ensureAlive();
  if (connectSuperseded(epoch)) {
    endConnectRun(epoch);
    co_return std::nullopt;
  }
  m_bridgeSettings = bridgeSettings;

  SmartConnectRunner::Request request;
  request.server = server;
  request.authToken = accessToken;
  request.userCountryCode = userCountryCode;
  request.userId = userId;
  request.preferredMimicry = preferredMimicry;
  request.fragmentConfig = fragmentConfig;
  request.useBridge = bridgeSettings.enabled;
  request.onStatusUpdate = [this, alive](const SmartConnectStatus& status) {
    if (!alive.alive()) return;
    m_smartConnectStatus = status;
    notify();
  };
  request.isCancelled = [this, alive, epoch] { return !alive.alive() || connectSuperseded(epoch); };
  // The same ownership rule as the manual road: an older run's late success never claims a
  // newer run's tunnel, and a cancelled run ends only a tunnel that is still its own.
  request.onTunnelUp = [this, alive, epoch] {
    if (alive.alive()) m_tunnelEpoch = std::max(m_tunnelEpoch, epoch);
  };
  request.ownsTunnel = [this, alive, epoch] { return alive.alive() && m_tunnelEpoch == epoch; };
  const ConnectionResult result = co_await m_parts.smartConnect->smartConnect(std::move(request));
  alive.ensureAlive();

  if (connectSuperseded(epoch)) {
    endConnectRun(epoch);
    co_return result;
  }
  if (!result.success) {
    failSmartConnect(result.errorMessage.value_or(QStringLiteral("Connection failed")), result.totalAttempts);
    m_smartConnectStatus->error = result.errorMessage;
    co_return result;
  }
  m_state = ConnectionState::connected;
  m_currentVpnProtocol = result.protocol.value_or(VPNProtocol::wireguard);
  m_currentProtocol = result.mimicry;
  m_currentVlessTransport = result.connectedVlessTransport.value_or(m_currentVlessTransport);
  m_currentWireguardTransport = result.connectedWireguardTransport.value_or(m_currentWireguardTransport);
  m_currentBrelmconnectTransport = result.connectedBrelmconnectTransport.value_or(m_currentBrelmconnectTransport);
  m_currentSshTransport = result.connectedSshTransport.value_or(m_currentSshTransport);
  const QDateTime now = m_clock.now();
  m_connectionStartedAt = now;
  m_connectedAt = now;
  endConnectRun(epoch);
  try {
    PreferencesHelper::saveActiveConnection(PreferencesHelper::word(m_currentVpnProtocol), server.id);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not store the active connection: %1").arg(QString::fromUtf8(e.what())));
  }
  notify();
  startMonitoring();
  registerConnectionWithBackend(server, m_currentVpnProtocol);
  startBackgroundVerification(server.countryCode, server.ipAddress);
  co_return result;
}

QCoro::Task<void> ConnectionProvider::startBackgroundVerification(QString countryCode, QString serverAddress) {
  m_verificationStatus = VerificationStatus::verifying;
  m_verificationResult.reset();
  m_beforeStaleHandshake.reset();
  notify();
  const Lifetime::Watch alive = m_lifetime.watch();
  const auto store = [this, alive](const TrafficVerificationResult& result) {
    if (!alive.alive()) return;
    if (m_beforeStaleHandshake) {
      *m_beforeStaleHandshake = {result.status(), result};
      return;
    }
    recordVerification(result);
  };
  if (m_parts.smartConnect) {
    co_await m_parts.smartConnect->verifyTraffic(countryCode, serverAddress, store);
  } else if (m_parts.verifier) {
    const TrafficVerificationResult result = co_await m_parts.verifier->verifyTraffic(countryCode, serverAddress);
    store(result);
  }
}

void ConnectionProvider::recordVerification(const TrafficVerificationResult& result) {
  const bool newlyFailed = result.status() == VerificationStatus::failed && m_state == ConnectionState::connected;
  m_verificationResult = result;
  m_verificationStatus = result.status();
  if (newlyFailed) {
    // The tunnel is up on the native side yet carries nothing: the debug log keeps the drop.
    const QString reason = result.error.value_or(QStringLiteral("no echo service answered through the tunnel"));
    const qint64 unanswered = m_stallWatch.unansweredFor(m_clock.monotonicMs()).count();
    m_log.warning(QStringLiteral("The tunnel carries no traffic (%1 s unanswered): %2").arg(unanswered).arg(reason));
    const std::optional<BrelmXServer>& server = m_currentServer;
    debugLog().logTrafficLost(reason, unanswered, name(m_currentVpnProtocol).toLower(),
                              server ? std::optional<QString>(server->id) : std::nullopt,
                              server ? std::optional<QString>(server->name) : std::nullopt,
                              server ? std::optional<QString>(server->countryCode) : std::nullopt);
  }
  notify();
}

void ConnectionProvider::noteHandshake(std::optional<std::chrono::seconds> age) {
  const bool stale = handshakeTooOld(age);
  if (stale == m_beforeStaleHandshake.has_value()) return;
  if (stale) {
    m_beforeStaleHandshake = CheckedTraffic{m_verificationStatus, m_verificationResult};
    recordVerification(TrafficVerificationResult::failed(
        std::chrono::milliseconds(0),
        QStringLiteral("Connected but no traffic (no WireGuard handshake for %1 s)").arg(age->count())));
    return;
  }
  m_log.info(QStringLiteral("WireGuard handshake fresh again"));
  m_verificationStatus = m_beforeStaleHandshake->status;
  m_verificationResult = m_beforeStaleHandshake->result;
  m_beforeStaleHandshake.reset();
  notify();
}

void ConnectionProvider::recheckTraffic(TrafficStallWatch::Verdict verdict) {
  if (!m_currentServer || m_verificationStatus == VerificationStatus::verifying) return;
  if (verdict == TrafficStallWatch::Verdict::stalled) {
    m_log.warning(QStringLiteral("Nothing received for %1 s while sending: checking the tunnel carries traffic")
                      .arg(m_stallWatch.unansweredFor(m_clock.monotonicMs()).count()));
  } else {
    m_log.info(QStringLiteral("Traffic came back: checking the tunnel again"));
  }
  startBackgroundVerification(m_currentServer->countryCode, m_currentServer->ipAddress);
}

}  // namespace brelmx
