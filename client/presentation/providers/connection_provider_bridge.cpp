// ConnectionProvider: the bridge hop of the manual road.
#include "core/constants/vpn_protocols.h"
#include "core/error/plain_exception.h"
#include "core/smart_connect/bridge_tunnel.h"
#include "core/services/wireguard_service.h"
#include "core/utils/json_reader.h"
#include "data/repositories/bridge_repository.h"
#include "core/smart_connect/bridge_hop.h"
#include "presentation/providers/connection_provider.h"

namespace brelmx {

QCoro::Task<std::optional<BridgeServer>> ConnectionProvider::chooseBridge(const ConnectRequest& request) {
  const Lifetime::Watch alive = m_lifetime.watch();
  std::optional<BridgeServer> bridge;
  const bool explicitBridge = request.useBridge.value_or(false) || request.bridgeServer.has_value();
  if (explicitBridge) {
    if (request.bridgeServer) {
      bridge = request.bridgeServer;
    } else {
      bridge = co_await m_parts.bridges.getRecommendedBridge();
      alive.ensureAlive();
    }
  } else if (!request.useBridge.has_value()) {
    const BridgeSettings settings = co_await m_parts.bridges.getBridgeSettings();
    alive.ensureAlive();
    m_bridgeSettings = settings;
    if (!settings.enabled) co_return std::nullopt;
    if (settings.selectedBridgeId) {
      const QList<BridgeServer> bridges = co_await m_parts.bridges.getBridgeServers();
      alive.ensureAlive();
      for (const BridgeServer& candidate : bridges) {
        if (candidate.id == *settings.selectedBridgeId) bridge = candidate;
      }
    } else if (settings.autoSelect) {
      bridge = co_await m_parts.bridges.getRecommendedBridge();
      alive.ensureAlive();
    }
  } else {
    co_return std::nullopt;
  }
  if (bridge && bridge->id == request.server.id) {
    const QList<BridgeServer> bridges = co_await m_parts.bridges.getBridgeServers();
    alive.ensureAlive();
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

QCoro::Task<std::optional<nlohmann::ordered_json>> ConnectionProvider::establishBridgeTunnel(
    QString accessToken, BridgeServer bridge, BrelmXServer exitServer, QString protocol,
    std::optional<QString> wireGuardPublicKey) {
  const Lifetime::Watch alive = m_lifetime.watch();
  BridgeTunnel tunnel(m_clock);
  std::optional<QString> failure;
  std::optional<nlohmann::ordered_json> answer;
  try {
    answer = co_await tunnel.establish(accessToken, bridge, exitServer, protocol, wireGuardPublicKey);
  } catch (const PlainException& e) {
    failure = e.message();
  }
  alive.ensureAlive();
  if (failure) {
    m_log.warning(QStringLiteral("Bridge hop failed: %1").arg(*failure));
    if (wireGuardPublicKey) throw PlainException(*failure);
    co_return std::nullopt;
  }
  if (!answer) {
    m_log.warning(QStringLiteral("Bridge hop: the answer is no JSON object"));
    co_return std::nullopt;
  }
  for (const char* key : {"session_id", "exit_server_id", "status", "bridge_server_id"}) {
    const QString value = answer->contains(key) ? JsonReader::textForm((*answer)[key]) : QStringLiteral("(none)");
    m_log.info(QStringLiteral("Bridge hop %1: %2").arg(QString::fromLatin1(key), value));
  }
  co_return answer;
}

QCoro::Task<void> ConnectionProvider::setUpBridgeHop(QString accessToken, BridgeServer bridge, BrelmXServer exitServer,
                                                     VPNProtocol protocol) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const QString word = wireText(protocol);
  const std::optional<nlohmann::ordered_json> answer =
      co_await establishBridgeTunnel(accessToken, bridge, exitServer, word);
  alive.ensureAlive();
  if (!BridgeHop::hasSession(answer)) {
    throw PlainException(QStringLiteral("Bridge session not created - no session_id returned"));
  }
  // The bridge needs a moment to route the session; VLESS longer.
  const std::chrono::milliseconds settle = protocol == VPNProtocol::vless ? kVlessBridgeSettle : kBridgeSettle;
  co_await m_clock.sleep(settle);
}

QCoro::Task<void> ConnectionProvider::connectWireGuardThroughBridge(QString accessToken, BridgeServer bridge,
                                                                    BrelmXServer exitServer, QVariantMap keys,
                                                                    QString mimicryText,
                                                                    std::optional<QString> refreshToken) {
  const QString publicKey = keys.value(QStringLiteral("publicKey")).toString();
  const Lifetime::Watch alive = m_lifetime.watch();
  const QString word = QStringLiteral("wireguard");
  const std::optional<nlohmann::ordered_json> answer =
      co_await establishBridgeTunnel(accessToken, bridge, exitServer, word, publicKey);
  alive.ensureAlive();
  const BridgeHop::WireGuardExit exit = BridgeHop::wireGuardExit(answer);
  WireGuardService::BridgeHopRequest hop;
  hop.allocatedIp = exit.clientIp;
  hop.authToken = accessToken;
  hop.dns = exit.dns;
  hop.gateway = exit.gateway;
  hop.mtu = exit.mtu;
  hop.privateKey = keys.value(QStringLiteral("privateKey")).toString();
  hop.protocol = mimicryText;
  hop.publicKey = publicKey;
  // The tunnel always enters at the bridge's port 8443, whatever port its control plane has.
  hop.serverEndpoint = bridge.ipAddress + QStringLiteral(":8443");
  hop.serverPublicKey = exit.publicKey;
  hop.refreshToken = refreshToken;
  co_await m_parts.wireGuard.connectWithConfig(std::move(hop));
}

}  // namespace brelmx
