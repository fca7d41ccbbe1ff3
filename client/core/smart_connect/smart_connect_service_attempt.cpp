// SmartConnectService: one attempt of a chain, its connect steps and their teardown.
#include <QVariantMap>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/error/plain_exception.h"
#include "core/platform/wireguard_channel.h"
#include "core/smart_connect/bridge_hop.h"
#include "core/smart_connect/smart_connect_service.h"
#include "core/utils/completion_wait.h"
#include "core/utils/json_reader.h"
#include "data/repositories/bridge_repository.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

QCoro::Task<ConnectionResult> SmartConnectService::attemptConnection(ConnectionAttempt attempt, QString authToken,
                                                                     std::optional<FragmentConfig> fragmentation,
                                                                     RegionConfig region, BrelmXServer server) {
  const qint64 startedMs = m_clock.monotonicMs();
  const auto elapsed = [this, startedMs] { return std::chrono::milliseconds(m_clock.monotonicMs() - startedMs); };
  const std::chrono::milliseconds budget = region.adjustTimeout(attempt.timeout);

  std::optional<BridgeServer> bridge;
  if (attempt.useBridge) {
    const std::optional<BridgeServer> recommended = co_await m_parts.bridges.getRecommendedBridge();
    bridge = recommended;
    if (!bridge) m_log.warning(QStringLiteral("No recommended bridge: the attempt connects directly"));
  }

  const std::optional<StepOutcome> outcome = co_await withTimeLimit(
      runConnectStep(attempt, authToken, bridge, std::move(fragmentation), std::move(server)), m_clock, budget);
  if (!outcome) {
    m_log.warning(QStringLiteral("Attempt timed out after %1s").arg(budget.count() / 1000));
    co_await abortInFlight(attempt.vpnProtocol);
    co_return ConnectionResult::timeout(elapsed());
  }
  if (outcome->failure) {
    m_log.error(QStringLiteral("Attempt failed: %1").arg(*outcome->failure));
    co_return ConnectionResult::fromFailure(*outcome->failure, elapsed());
  }
  co_return ConnectionResult::succeeded(attempt.mimicry, attempt.vpnProtocol, elapsed(), attempt.useBridge);
}

QCoro::Task<SmartConnectService::StepOutcome> SmartConnectService::runConnectStep(
    ConnectionAttempt attempt, QString authToken, std::optional<BridgeServer> bridge,
    std::optional<FragmentConfig> fragmentation, BrelmXServer server) {
  StepOutcome outcome;
  try {
    co_await connectWithProtocol(std::move(attempt), std::move(authToken), std::move(bridge), std::move(fragmentation),
                                 std::move(server));
  } catch (const std::exception& e) {
    outcome.failure = QString::fromUtf8(e.what());
  }
  co_return outcome;
}

QCoro::Task<void> SmartConnectService::connectWithProtocol(ConnectionAttempt attempt, QString authToken,
                                                           std::optional<BridgeServer> bridge,
                                                           std::optional<FragmentConfig> fragmentation,
                                                           BrelmXServer server) {
  if (bridge) m_log.info(QStringLiteral("Bridge mode: %1 to exit server %2").arg(bridge->name, server.name));
  switch (attempt.vpnProtocol) {
    case VPNProtocol::wireguard:
      co_await connectWireGuard(std::move(attempt), std::move(authToken), std::move(bridge), std::move(fragmentation),
                                std::move(server));
      co_return;
    case VPNProtocol::vless:
      co_await connectVless(std::move(attempt), std::move(authToken), std::move(bridge), std::move(fragmentation),
                            std::move(server));
      co_return;
    case VPNProtocol::brelmconnect:
      co_await connectBrelmConnect(std::move(attempt), std::move(authToken), std::move(bridge), std::move(fragmentation),
                                   std::move(server));
      co_return;
    case VPNProtocol::ssh:
      co_await connectSsh(std::move(attempt), std::move(authToken), std::move(bridge), std::move(server));
      co_return;
    case VPNProtocol::auto_:
    case VPNProtocol::brelmx:
      break;
  }
  throw PlainException(QStringLiteral("Protocol %1 not supported").arg(name(attempt.vpnProtocol)));
}

QCoro::Task<void> SmartConnectService::connectWireGuard(ConnectionAttempt attempt, QString authToken,
                                                        std::optional<BridgeServer> bridge,
                                                        std::optional<FragmentConfig> fragmentation,
                                                        BrelmXServer server) {
  m_log.info(QStringLiteral("WireGuard over %1").arg(name(attempt.wireguardTransport)));
  const QVariantMap keys = co_await WireGuardChannel::generateKeypair();
  if (!keys.contains(QStringLiteral("publicKey")) || !keys.contains(QStringLiteral("privateKey"))) {
    throw PlainException(QStringLiteral("WireGuard key generation returned no key pair"));
  }
  const QString publicKey = keys.value(QStringLiteral("publicKey")).toString();
  const QString privateKey = keys.value(QStringLiteral("privateKey")).toString();
  if (!bridge) {
    WireGuardService::ConnectRequest request;
    request.authToken = authToken;
    request.cdnDomainIndex = attempt.cdnDomainIndex;
    request.fragmentConfig = fragmentation;
    request.isIranDomestic = attempt.wireguardTransport == WireGuardTransport::arvanCdn;
    request.privateKey = privateKey;
    request.protocol = wireName(attempt.mimicry);
    request.publicKey = publicKey;
    request.server = server;
    request.transport = apiValue(attempt.wireguardTransport);
    co_await m_parts.protocols->connectWireGuard(std::move(request));
    co_return;
  }

  const std::optional<Json> answer =
      co_await m_bridgeTunnel.establish(authToken, *bridge, server, QStringLiteral("wireguard"), publicKey);
  if (!answer || !answer->contains("exit_server_wireguard") || !(*answer)["exit_server_wireguard"].is_object()) {
    throw PlainException(QStringLiteral("Bridge did not return exit server WireGuard info"));
  }
  const Json& exit = (*answer)["exit_server_wireguard"];
  if (!JsonReader::hasValue(exit, "public_key") || !JsonReader::hasValue(exit, "endpoint") ||
      !JsonReader::hasValue(exit, "client_ip")) {
    throw PlainException(QStringLiteral("Incomplete WireGuard info from bridge"));
  }
  // Checked as on the manual road: the bridge's values reach the service's routes and resolver.
  const BridgeHop::WireGuardExit checked = BridgeHop::checkedExit(exit);
  WireGuardService::BridgeHopRequest hop;
  hop.allocatedIp = checked.clientIp;
  hop.authToken = authToken;
  hop.dns = checked.dns;
  hop.gateway = checked.gateway;
  hop.mtu = checked.mtu;
  hop.privateKey = privateKey;
  hop.protocol = wireName(attempt.mimicry);
  hop.publicKey = publicKey;
  hop.serverEndpoint = QStringLiteral("%1:%2").arg(bridge->ipAddress).arg(BridgeTunnel::portOf(*bridge));
  hop.serverPublicKey = checked.publicKey;
  hop.fragmentConfig = fragmentation;
  co_await m_parts.protocols->connectWireGuardWithConfig(std::move(hop));
}

QCoro::Task<void> SmartConnectService::connectVless(ConnectionAttempt attempt, QString authToken,
                                                    std::optional<BridgeServer> bridge,
                                                    std::optional<FragmentConfig> fragmentation, BrelmXServer server) {
  m_log.info(QStringLiteral("VLESS over %1").arg(name(attempt.vlessTransport)));
  const BrelmXServer target =
      co_await serverToDial(authToken, bridge, std::move(server), QStringLiteral("vless"), kVlessBridgePause);
  VlessService::ConnectRequest request;
  request.authToken = authToken;
  request.cdnDomainIndex = attempt.cdnDomainIndex;
  request.fragmentConfig = fragmentation;
  request.isIranDomestic = attempt.vlessTransport == VlessTransport::arvanCdn;
  request.protocol = wireName(attempt.mimicry);
  request.server = target;
  request.transport = apiValue(attempt.vlessTransport);
  co_await m_parts.protocols->connectVless(std::move(request));
}

QCoro::Task<void> SmartConnectService::connectBrelmConnect(ConnectionAttempt attempt, QString authToken,
                                                           std::optional<BridgeServer> bridge,
                                                           std::optional<FragmentConfig> fragmentation,
                                                           BrelmXServer server) {
  m_log.info(QStringLiteral("BrelmConnect over %1").arg(name(attempt.brelmconnectTransport)));
  BrelmConnectService::ConnectRequest request;
  request.authToken = authToken;
  request.fipsEnabled = attempt.fipsEnabled;
  request.fragmentConfig = fragmentation;
  request.ipv6Enabled = attempt.ipv6Enabled;
  request.protocol = wireName(attempt.mimicry);
  // Through a bridge the client keeps its own transport and domain.
  if (!bridge) {
    request.transport = attempt.brelmconnectTransport;
    request.cdnDomainIndex = attempt.cdnDomainIndex;
  }
  const BrelmXServer target =
      co_await serverToDial(authToken, bridge, std::move(server), QStringLiteral("brelmconnect"), kBridgePause);
  request.server = target;
  co_await m_parts.protocols->connectBrelmConnect(std::move(request));
}

QCoro::Task<void> SmartConnectService::connectSsh(ConnectionAttempt attempt, QString authToken,
                                                  std::optional<BridgeServer> bridge, BrelmXServer server) {
  m_log.info(QStringLiteral("SSH over %1").arg(name(attempt.sshTransport)));
  const BrelmXServer target =
      co_await serverToDial(authToken, bridge, std::move(server), QStringLiteral("ssh"), kBridgePause);
  SshService::ConnectRequest request;
  request.authToken = authToken;
  request.cdnDomainIndex = attempt.cdnDomainIndex;
  request.isIranDomestic = attempt.sshTransport == SshTransport::osshArvan;
  request.protocol = wireName(attempt.mimicry);
  request.server = target;
  request.transport = apiValue(attempt.sshTransport);
  co_await m_parts.protocols->connectSsh(std::move(request));
}

QCoro::Task<BrelmXServer> SmartConnectService::serverToDial(QString authToken, std::optional<BridgeServer> bridge,
                                                             BrelmXServer exit, QString word,
                                                             std::chrono::milliseconds pause) {
  if (!bridge) co_return exit;
  const std::optional<Json> answer = co_await m_bridgeTunnel.establish(authToken, *bridge, exit, word);
  if (!answer || !answer->contains("session_id") || !(*answer)["session_id"].is_string()) {
    throw PlainException(QStringLiteral("Bridge session not created - no session_id returned"));
  }
  co_await m_clock.sleep(pause);
  co_return BridgeTunnel::serverFor(*bridge);
}

QCoro::Task<void> SmartConnectService::abortInFlight(VPNProtocol protocol) {
  try {
    co_await m_parts.protocols->disconnect(protocol);
  } catch (const std::exception& e) {
    m_log.debug(QStringLiteral("Abort-in-flight cleanup (ignored): %1").arg(QString::fromUtf8(e.what())));
  }
}

}  // namespace brelmx
