// ConnectionProvider: the manual connect road.
#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/error/plain_exception.h"
#include "core/platform/wireguard_channel.h"
#include "core/services/brelmconnect_service.h"
#include "core/services/debug_log_service.h"
#include "core/services/ssh_service.h"
#include "core/services/token_service.h"
#include "core/services/vless_service.h"
#include "core/services/wireguard_service.h"
#include "core/smart_connect/bridge_tunnel.h"
#include "data/repositories/smart_connect_repository.h"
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

// What every protocol client's request carries: the token, the disguise, the server to dial
// and the user's country.
template <typename ClientRequest>
ClientRequest clientRequest(const QString& accessToken, const QString& mimicryText, const BrelmXServer& target,
                            const ConnectionProvider::ConnectRequest& request) {
  ClientRequest out;
  out.authToken = accessToken;
  out.protocol = mimicryText;
  out.server = target;
  out.userCountryCode = request.userCountryCode;
  return out;
}

// Zero when the run never recorded its start.
std::chrono::milliseconds runDuration(const std::optional<QDateTime>& startedAt, Clock& clock) {
  return std::chrono::milliseconds(startedAt ? startedAt->msecsTo(clock.now()) : 0);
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

  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<QString> failure;
  bool programError = false;
  try {
    if (m_dnsProvider && m_dnsProvider->isDnsVpnEnabled()) {
      co_await m_dnsProvider->disableDnsVpn();
      alive.ensureAlive();
      if (connectSuperseded(epoch)) {
        endConnectRun(epoch);
        co_return;
      }
    }
    if (m_state == ConnectionState::error) m_errorMessage.reset();
    m_connectRunEpoch = epoch;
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
    alive.ensureAlive();
    if (tokenFailure) {
      endConnectRun(epoch);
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
      endConnectRun(epoch);
      co_return;
    }
    co_await runConnect(request, epoch, accessToken, refreshToken);
    co_return;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
    programError = dynamic_cast<const PlainException*>(&e) == nullptr;
  }
  alive.ensureAlive();

  // The run failed (a co_await cannot sit in the handler above).
  if (connectSuperseded(epoch)) {
    if (m_state != ConnectionState::connecting && m_state != ConnectionState::connected) {
      co_await teardownNativeTunnel(protocol, epoch);
      alive.ensureAlive();
    }
    endConnectRun(epoch);
    m_connectionCompleter.reset();
    co_return;
  }
  m_state = ConnectionState::error;
  m_errorMessage = failure;
  const std::chrono::milliseconds duration = runDuration(m_connectionAttemptStartedAt, m_clock);
  m_connectionAttemptStartedAt.reset();
  endConnectRun(epoch);
  completeConnection(false);
  debugLog().logConnectionFailure(
      server.countryCode, *failure, lowerName(protocol), server.id, server.name, m_currentBridge.has_value(),
      programError ? std::optional<QString>(QStringLiteral("(no trace: a C++ exception)")) : std::nullopt);
  reportManualConnectTelemetry(duration, server, false, failure);
  notify();
}

QCoro::Task<void> ConnectionProvider::runConnect(ConnectRequest request, qint64 epoch, QString accessToken,
                                                 std::optional<QString> refreshToken) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const BrelmXServer server = request.server;
  if (request.mimicry) {
    m_currentProtocol = request.mimicry;
  } else if (m_parts.bestMimicry) {
    const std::optional<MimicryProtocol> best = co_await m_parts.bestMimicry(server, request.userCountryCode);
    alive.ensureAlive();
    m_currentProtocol = best;
  } else {
    m_currentProtocol.reset();
  }

  m_currentBridge.reset();
  const std::optional<BridgeServer> bridge = co_await chooseBridge(request);
  alive.ensureAlive();
  m_currentBridge = bridge;

  m_connectionCompleter = std::make_shared<PendingConnect>();
  m_currentServer = server;
  // A run overtaken while it chose its disguise and bridge must not replace the newer tunnel.
  if (connectSuperseded(epoch)) throw PlainException(QStringLiteral("Connect superseded"));
  const BrelmXServer target = m_currentBridge ? BridgeTunnel::serverFor(*m_currentBridge) : server;
  co_await startTunnel(request, epoch, target, accessToken, refreshToken);
  alive.ensureAlive();

  if (m_state != ConnectionState::connected) {
    const std::shared_ptr<PendingConnect> pending = m_connectionCompleter;
    if (pending) {
      const bool confirmed = co_await pending->wait(m_clock, kConnectWait);
      alive.ensureAlive();
      if (!confirmed) throw PlainException(QStringLiteral("VPN tunnel failed to establish (no traffic verification)"));
    } else if (m_state != ConnectionState::connected) {
      throw PlainException(QStringLiteral("VPN tunnel failed to establish (connection rejected)"));
    }
  }
  m_connectionCompleter.reset();

  if (connectSuperseded(epoch)) {
    if (m_state != ConnectionState::connecting && m_state != ConnectionState::connected) {
      co_await teardownNativeTunnel(request.protocol, epoch);
      alive.ensureAlive();
    }
    endConnectRun(epoch);
    co_return;
  }

  const std::chrono::milliseconds duration = runDuration(m_connectionAttemptStartedAt, m_clock);
  m_connectionAttemptStartedAt.reset();
  m_userInitiatedDisconnect = false;
  endConnectRun(epoch);
  const std::optional<QString> exitServer =
      m_currentBridge ? std::optional<QString>(server.name) : std::optional<QString>();
  debugLog().logConnectionSuccess(m_currentBridge.has_value(), server.countryCode, exitServer,
                                  lowerName(m_currentProtocol), lowerName(request.protocol), server.id, server.name);
  reportManualConnectTelemetry(duration, server, true);
  registerConnectionWithBackend(server, request.protocol);
  startBackgroundVerification(server.countryCode, server.ipAddress);
}

QCoro::Task<void> ConnectionProvider::startTunnel(const ConnectRequest& request, qint64 epoch,
                                                  const BrelmXServer& target, const QString& accessToken,
                                                  const std::optional<QString>& refreshToken) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const QString mimicryText = m_currentProtocol ? wireName(*m_currentProtocol) : QStringLiteral("teams");
  // Through a bridge the clients dial the bridge, once it has set up the hop to the exit server.
  const std::optional<BridgeServer> bridge = m_currentBridge;
  const bool hopFirst = request.protocol == VPNProtocol::brelmconnect || request.protocol == VPNProtocol::vless ||
                        request.protocol == VPNProtocol::ssh;
  if (bridge && hopFirst) {
    co_await setUpBridgeHop(accessToken, *bridge, request.server, request.protocol);
    alive.ensureAlive();
    if (connectSuperseded(epoch)) throw PlainException(QStringLiteral("Connect superseded"));
  }
  switch (request.protocol) {
    case VPNProtocol::brelmconnect: {
      auto brelm = clientRequest<BrelmConnectService::ConnectRequest>(accessToken, mimicryText, target, request);
      brelm.fipsEnabled = request.fipsEnabled;
      brelm.fragmentConfig = request.fragmentConfig;
      brelm.ipv6Enabled = request.ipv6Enabled;
      // Through a bridge the client keeps its own default transport.
      if (!bridge) brelm.transport = request.brelmconnectTransport;
      brelm.cdnDomainIndex = 0;
      co_await m_parts.brelmConnect.connect(std::move(brelm));
      break;
    }
    case VPNProtocol::vless: {
      auto vless = clientRequest<VlessService::ConnectRequest>(accessToken, mimicryText, target, request);
      vless.cdnDomainIndex = 0;
      vless.fragmentConfig = request.fragmentConfig;
      vless.isIranDomestic = request.vlessTransport == VlessTransport::arvanCdn;
      vless.transport = apiValue(request.vlessTransport);
      co_await m_parts.vless.connect(std::move(vless));
      break;
    }
    case VPNProtocol::ssh: {
      auto ssh = clientRequest<SshService::ConnectRequest>(accessToken, mimicryText, target, request);
      ssh.cdnDomainIndex = 0;
      ssh.isIranDomestic = request.sshTransport == SshTransport::osshArvan;
      ssh.transport = apiValue(request.sshTransport);
      co_await m_parts.ssh.connect(std::move(ssh));
      break;
    }
    default: {
      // WireGuard, and any protocol the settings never let through.
      const QVariantMap keys = co_await WireGuardChannel::generateKeypair();
      alive.ensureAlive();
      const QString publicKey = keys.value(QStringLiteral("publicKey")).toString();
      m_log.info(QStringLiteral("WireGuard key pair made (public key %1...)").arg(publicKey.left(20)));
      if (bridge) {
        co_await connectWireGuardThroughBridge(accessToken, *bridge, request.server, keys, mimicryText, refreshToken);
        break;
      }
      auto wireGuard = clientRequest<WireGuardService::ConnectRequest>(accessToken, mimicryText, target, request);
      wireGuard.cdnDomainIndex = 0;
      wireGuard.fragmentConfig = request.fragmentConfig;
      wireGuard.isIranDomestic = request.wireguardTransport == WireGuardTransport::arvanCdn;
      wireGuard.privateKey = keys.value(QStringLiteral("privateKey")).toString();
      wireGuard.publicKey = publicKey;
      wireGuard.transport = apiValue(request.wireguardTransport);
      wireGuard.refreshToken = refreshToken;
      co_await m_parts.wireGuard.connect(std::move(wireGuard));
      break;
    }
  }
  alive.ensureAlive();
  // An older run whose client call came back late never claims a newer run's tunnel.
  m_tunnelEpoch = std::max(m_tunnelEpoch, epoch);
}

QCoro::Task<void> ConnectionProvider::teardownNativeTunnel(VPNProtocol protocol, qint64 epoch) {
  if (m_tunnelEpoch != epoch) {
    m_log.info(QStringLiteral("Superseded run built no %1 tunnel of its own: nothing to tear down").arg(name(protocol)));
    co_return;
  }
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    co_await disconnectClient(protocol);
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_log.warning(QStringLiteral("Teardown failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

void ConnectionProvider::reportManualConnectTelemetry(std::chrono::milliseconds duration, const BrelmXServer& server,
                                                      bool success, std::optional<QString> errorCode) {
  if (!m_parts.telemetry) return;
  TelemetryReport report;
  report.country = m_lastUserCountryCode;
  report.duration = duration;
  report.errorCode = std::move(errorCode);
  if (m_currentProtocol) report.mimicry = wireName(*m_currentProtocol);
  report.protocol = wireText(m_currentVpnProtocol);
  report.serverId = server.id;
  report.success = success;
  report.usedBridge = m_currentBridge.has_value();
  report.userId = QStringLiteral("anonymous");
  if (m_currentBridge) {
    bool numeric = false;
    const qint64 bridgeId = m_currentBridge->id.toLongLong(&numeric);
    if (numeric) report.bridgeServerId = bridgeId;
  }
  try {
    // Sent in the background; the repository queues what cannot be sent.
    m_parts.telemetry->reportTelemetry(std::move(report));
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Telemetry not reported: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<void> ConnectionProvider::registerConnectionWithBackend(BrelmXServer server, VPNProtocol protocol) {
  const Lifetime::Watch alive = m_lifetime.watch();
  bool numeric = false;
  const qint64 parsedId = server.id.toLongLong(&numeric);
  const qint64 serverId = numeric ? parsedId : 0;
  const std::optional<QString> id =
      co_await m_users.registerConnection(lowerName(protocol), server.countryCode, serverId, server.name);
  if (!alive.alive()) co_return;
  m_log.info(id ? QStringLiteral("Connection registered: %1").arg(*id)
                : QStringLiteral("Connection register gave no id"));
}

}  // namespace brelmx
