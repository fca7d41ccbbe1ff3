// ConnectionProvider: the manual connect road.
#include <QPointer>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/error/plain_exception.h"
#include "core/platform/wireguard_channel.h"
#include "core/services/debug_log_service.h"
#include "core/services/token_service.h"
#include "core/services/wireguard_service.h"
#include "data/repositories/bridge_repository.h"
#include "presentation/providers/connection_provider.h"
#include "presentation/providers/device_dns_protection.h"
#include "presentation/providers/pending_connect.h"

namespace brelmx {

namespace {

QString lowerName(VPNProtocol protocol) { return name(protocol).toLower(); }

std::optional<QString> lowerName(const std::optional<MimicryProtocol>& mimicry) {
  if (!mimicry) return std::nullopt;
  return name(*mimicry).toLower();
}

std::optional<QString> displayName(const std::optional<MimicryProtocol>& mimicry) {
  if (!mimicry) return std::nullopt;
  return name(*mimicry);
}

// Users in Iran reach the CDN through its domestic variant.
void applyRegionalCdnVariants(ConnectionProvider::ConnectRequest& request) {
  if (!request.userCountryCode || request.userCountryCode->toUpper() != QLatin1String("IR")) return;
  if (request.vlessTransport == VlessTransport::cdnFronting) request.vlessTransport = VlessTransport::arvanCdn;
  if (request.wireguardTransport == WireGuardTransport::cdnFronting) {
    request.wireguardTransport = WireGuardTransport::arvanCdn;
  }
  if (request.brelmconnectTransport == BrelmConnectTransport::cdnFronting) {
    request.brelmconnectTransport = BrelmConnectTransport::arvanCdn;
  }
  if (request.sshTransport == SshTransport::osshCdn) request.sshTransport = SshTransport::osshArvan;
}

}  // namespace

QCoro::Task<void> ConnectionProvider::connect(ConnectRequest request) {
  if (request.protocol == VPNProtocol::auto_) {
    co_await smartConnect(request.server, request.userCountryCode, request.mimicry, std::nullopt, request.fragmentConfig);
    co_return;
  }
  const qint64 epoch = ++m_connectEpoch;
  primeKillSwitchCache();
  const BrelmXServer server = request.server;
  const VPNProtocol protocol = request.protocol;
  const bool bridgeMode = request.useBridge.value_or(false) || request.bridgeServer.has_value();

  std::optional<QString> failure;
  bool programError = false;
  try {
    if (m_dnsProvider && m_dnsProvider->isDnsVpnEnabled()) {
      co_await m_dnsProvider->disableDnsVpn();
      if (connectSuperseded(epoch)) {
        m_connectMethodRunning = false;
        co_return;
      }
    }
    if (m_state == ConnectionState::error) m_errorMessage.reset();
    m_connectMethodRunning = true;
    m_state = ConnectionState::connecting;
    m_connectionAttemptStartedAt = m_clock.now();
    m_disconnectCompletedAt.reset();
    m_errorMessage.reset();
    applyRegionalCdnVariants(request);
    m_currentVpnProtocol = protocol;
    m_currentVlessTransport = request.vlessTransport;
    m_currentWireguardTransport = request.wireguardTransport;
    m_currentBrelmconnectTransport = request.brelmconnectTransport;
    m_currentSshTransport = request.sshTransport;
    m_lastFipsEnabled = request.fipsEnabled;
    m_lastIpv6Enabled = request.ipv6Enabled;
    m_lastUserCountryCode = request.userCountryCode;
    m_lastFragmentConfig = request.fragmentConfig;
    if (!m_isAutoReconnecting) m_autoReconnectDisabled = false;
    notify();

    DebugLogService& log = debugLog();
    log.logProtocolMode(QStringLiteral("manual_") + lowerName(protocol), QStringLiteral("user_selected"),
                             displayName(request.mimicry), name(protocol), request.userCountryCode);
    log.logConnectionAttempt(bridgeMode, server.countryCode, lowerName(request.mimicry), lowerName(protocol),
                                  server.id, server.name);

    QString accessToken;
    std::optional<QString> tokenFailure;
    try {
      accessToken = co_await m_parts.tokens.ensureValidToken();
    } catch (const std::exception& e) {
      tokenFailure = QString::fromUtf8(e.what());
    }
    if (tokenFailure) {
      m_connectMethodRunning = false;
      if (connectSuperseded(epoch)) co_return;
      m_state = ConnectionState::error;
      m_errorMessage = tokenFailure;
      log.logConnectionFailure(server.countryCode, QStringLiteral("Token validation failed: ") + *tokenFailure,
                                    lowerName(protocol), server.id, server.name);
      notify();
      co_return;
    }
    const std::optional<QString> refreshToken = m_parts.tokens.getRefreshToken();
    m_log.info(QStringLiteral("Access token: %1 characters, expires %2 (%3 min %4 s left); refresh token: %5")
                   .arg(accessToken.size())
                   .arg(m_parts.tokens.getTokenExpiration(accessToken).value_or(QDateTime()).toString(Qt::ISODate))
                   .arg(m_parts.tokens.timeUntilExpiration(accessToken).count() / 60000)
                   .arg(m_parts.tokens.timeUntilExpiration(accessToken).count() / 1000 % 60)
                   .arg(refreshToken ? QStringLiteral("present, %1 characters").arg(refreshToken->size())
                                     : QStringLiteral("absent")));
    if (connectSuperseded(epoch)) {
      m_connectMethodRunning = false;
      co_return;
    }
    co_await runConnect(request, epoch, accessToken, refreshToken);
    co_return;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
    programError = dynamic_cast<const PlainException*>(&e) == nullptr;
  }

  // The run failed (a co_await cannot sit in the handler above).
  if (connectSuperseded(epoch)) {
    if (m_state != ConnectionState::connecting && m_state != ConnectionState::connected) {
      co_await teardownNativeTunnel(protocol, epoch);
    }
    m_connectMethodRunning = false;
    m_connectionCompleter.reset();
    co_return;
  }
  m_state = ConnectionState::error;
  m_errorMessage = failure;
  m_connectionAttemptStartedAt.reset();
  m_connectMethodRunning = false;
  completeConnection(false);
  debugLog().logConnectionFailure(
      server.countryCode, *failure, lowerName(protocol), server.id, server.name, m_currentBridge.has_value(),
      programError ? std::optional<QString>(QStringLiteral("(no trace: a C++ exception)")) : std::nullopt);
  notify();
}

QCoro::Task<void> ConnectionProvider::runConnect(ConnectRequest request, qint64 epoch, QString accessToken,
                                                 std::optional<QString> refreshToken) {
  const BrelmXServer server = request.server;
  if (request.mimicry) {
    m_currentProtocol = request.mimicry;
  } else if (m_parts.bestMimicry) {
    m_currentProtocol = co_await m_parts.bestMimicry(server, request.userCountryCode);
  } else {
    m_currentProtocol.reset();
  }

  m_currentBridge.reset();
  m_currentBridge = co_await chooseBridge(request);

  m_connectionCompleter = std::make_shared<PendingConnect>();
  m_currentServer = server;
  // A run overtaken while it chose its disguise and bridge must not replace the newer tunnel.
  if (connectSuperseded(epoch)) throw PlainException(QStringLiteral("Connect superseded"));
  co_await startTunnel(request, epoch, server, accessToken, refreshToken);

  if (m_state != ConnectionState::connected) {
    const std::shared_ptr<PendingConnect> pending = m_connectionCompleter;
    if (pending) {
      const bool confirmed = co_await pending->wait(m_clock, kConnectWait);
      if (!confirmed) throw PlainException(QStringLiteral("VPN tunnel failed to establish (no traffic verification)"));
    } else if (m_state != ConnectionState::connected) {
      throw PlainException(QStringLiteral("VPN tunnel failed to establish (connection rejected)"));
    }
  }
  m_connectionCompleter.reset();

  if (connectSuperseded(epoch)) {
    if (m_state != ConnectionState::connecting && m_state != ConnectionState::connected) {
      co_await teardownNativeTunnel(request.protocol, epoch);
    }
    m_connectMethodRunning = false;
    co_return;
  }

  m_connectionAttemptStartedAt.reset();
  m_userInitiatedDisconnect = false;
  m_connectMethodRunning = false;
  const std::optional<QString> exitServer =
      m_currentBridge ? std::optional<QString>(server.name) : std::optional<QString>();
  debugLog().logConnectionSuccess(m_currentBridge.has_value(), server.countryCode, exitServer,
                                                   lowerName(m_currentProtocol), lowerName(request.protocol), server.id,
                                                   server.name);
  registerConnectionWithBackend(server, request.protocol);
  startBackgroundVerification(server.countryCode, server.ipAddress);
}

QCoro::Task<void> ConnectionProvider::startTunnel(const ConnectRequest& request, qint64 epoch,
                                                  const BrelmXServer& target, const QString& accessToken,
                                                  const std::optional<QString>& refreshToken) {
  const QString mimicryText = m_currentProtocol ? wireName(*m_currentProtocol) : QStringLiteral("teams");
  if (m_currentBridge) throw PlainException(QStringLiteral("Bridge hop is not available in this build"));
  switch (request.protocol) {
    case VPNProtocol::vless:
    case VPNProtocol::brelmconnect:
    case VPNProtocol::ssh:
      throw PlainException(QStringLiteral("%1 is not available in this build").arg(name(request.protocol)));
    default: break;
  }
  const QVariantMap keys = co_await WireGuardChannel::generateKeypair();
  const QString publicKey = keys.value(QStringLiteral("publicKey")).toString();
  m_log.info(QStringLiteral("WireGuard key pair made (public key %1...)").arg(publicKey.left(20)));
  WireGuardService::ConnectRequest wireGuard;
  wireGuard.authToken = accessToken;
  wireGuard.cdnDomainIndex = 0;
  wireGuard.fragmentConfig = request.fragmentConfig;
  wireGuard.isIranDomestic = request.wireguardTransport == WireGuardTransport::arvanCdn;
  wireGuard.privateKey = keys.value(QStringLiteral("privateKey")).toString();
  wireGuard.protocol = mimicryText;
  wireGuard.publicKey = publicKey;
  wireGuard.server = target;
  wireGuard.transport = apiValue(request.wireguardTransport);
  wireGuard.refreshToken = refreshToken;
  wireGuard.userCountryCode = request.userCountryCode;
  co_await m_parts.wireGuard.connect(std::move(wireGuard));
  m_tunnelEpoch[static_cast<size_t>(VPNProtocol::wireguard)] = epoch;
}

QCoro::Task<std::optional<BridgeServer>> ConnectionProvider::chooseBridge(const ConnectRequest& request) {
  std::optional<BridgeServer> bridge;
  const bool explicitBridge = request.useBridge.value_or(false) || request.bridgeServer.has_value();
  if (explicitBridge) {
    bridge = request.bridgeServer ? request.bridgeServer : co_await m_parts.bridges.getRecommendedBridge();
  } else if (!request.useBridge.has_value()) {
    const BridgeSettings settings = co_await m_parts.bridges.getBridgeSettings();
    m_bridgeSettings = settings;
    if (!settings.enabled) co_return std::nullopt;
    if (settings.selectedBridgeId) {
      const QList<BridgeServer> bridges = co_await m_parts.bridges.getBridgeServers();
      for (const BridgeServer& candidate : bridges) {
        if (candidate.id == *settings.selectedBridgeId) bridge = candidate;
      }
    } else if (settings.autoSelect) {
      bridge = co_await m_parts.bridges.getRecommendedBridge();
    }
  } else {
    co_return std::nullopt;
  }
  if (bridge && bridge->id == request.server.id) {
    const QList<BridgeServer> bridges = co_await m_parts.bridges.getBridgeServers();
    bridge.reset();
    for (const BridgeServer& candidate : bridges) {
      if (candidate.id != request.server.id && candidate.online) {
        bridge = candidate;
        break;
      }
    }
  }
  if (bridge) m_parts.bridges.logBridgeConnection(bridge->id, request.server.id, name(request.protocol));
  co_return bridge;
}

QCoro::Task<void> ConnectionProvider::teardownNativeTunnel(VPNProtocol protocol, qint64 epoch) {
  const size_t slot = static_cast<size_t>(protocol == VPNProtocol::vless || protocol == VPNProtocol::brelmconnect ||
                                                  protocol == VPNProtocol::ssh
                                              ? protocol
                                              : VPNProtocol::wireguard);
  if (m_tunnelEpoch[slot] != epoch) {
    m_log.info(QStringLiteral("Superseded run built no %1 tunnel of its own: nothing to tear down").arg(name(protocol)));
    co_return;
  }
  try {
    co_await disconnectClient(protocol);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Teardown failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<void> ConnectionProvider::registerConnectionWithBackend(BrelmXServer server, VPNProtocol protocol) {
  const QPointer<ConnectionProvider> self(this);
  bool numeric = false;
  const qint64 serverId = server.id.toLongLong(&numeric);
  const std::optional<QString> id =
      co_await m_users.registerConnection(lowerName(protocol), server.countryCode, numeric ? serverId : 0, server.name);
  if (!self) co_return;
  m_log.info(id ? QStringLiteral("Connection registered: %1").arg(*id)
                : QStringLiteral("Connection register gave no id"));
}

}  // namespace brelmx
