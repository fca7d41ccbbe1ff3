#include "core/smart_connect/bridge_tunnel.h"

#include <QUrl>

#include "core/error/plain_exception.h"
#include "core/network/control_plane_client.h"
#include "core/utils/json_reader.h"

namespace brelmx {

BridgeTunnel::BridgeTunnel(Clock& clock) : m_clock(clock) {}

QCoro::Task<std::optional<nlohmann::ordered_json>> BridgeTunnel::establish(QString accessToken, BridgeServer bridge,
                                                                           BrelmXServer exitServer, QString protocolWord,
                                                                           std::optional<QString> wireGuardPublicKey) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(bridge.ipAddress);
  url.setPort(portOf(bridge));
  url.setPath(QStringLiteral("/bridge/connect"));
  nlohmann::ordered_json body = {{"exit_server_id", exitServer.id.toStdString()},
                                 {"protocol", protocolWord.toStdString()}};
  if (wireGuardPublicKey) body["wireguard_public_key"] = wireGuardPublicKey->toStdString();
  m_log.info(QStringLiteral("Bridge hop via %1 (%2) to exit server %3 for %4")
                 .arg(bridge.name, bridge.ipAddress, exitServer.id, protocolWord));

  HttpTimeouts timeouts;
  timeouts.connect = kTimeout;
  timeouts.receive = kTimeout;
  // One client per hop, closed with everything in flight however this ends.
  ControlPlaneClient client(m_log, timeouts, m_clock);
  // Locals rather than temporaries in the awaited call: GCC 12 destroys such temporaries twice.
  const QByteArray payload = QByteArray::fromStdString(body.dump());
  const QString pin = bridge.certSpkiSha256.value_or(QString()).trimmed();
  ControlPlaneAnswer answer;
  try {
    answer = co_await client.post(url, accessToken, payload, pin);
  } catch (const ControlPlaneFailure& failure) {
    throw PlainException(QStringLiteral("Bridge hop failed: ") + failure.text(ControlPlaneWording::standard));
  }
  const nlohmann::ordered_json decoded = answer.decoded();
  if (!decoded.is_object()) co_return std::nullopt;
  const auto session = decoded.find("session_id");
  m_log.info(QStringLiteral("Bridge hop answered, session %1")
                 .arg(session == decoded.end() ? QStringLiteral("none") : JsonReader::textForm(*session)));
  co_return decoded;
}

BrelmXServer BridgeTunnel::serverFor(const BridgeServer& bridge) {
  BrelmXServer server;
  server.id = bridge.id;
  server.name = bridge.name;
  server.ipAddress = bridge.ipAddress;
  server.hostname = bridge.ipAddress;
  server.port = portOf(bridge);
  server.location = bridge.location.value_or(bridge.country);
  server.country = bridge.country;
  server.countryCode = bridge.countryCode;
  server.region = bridge.countryCode.toLower();
  server.protocols.clear();
  for (const QString& word : bridge.protocols) server.protocols.append(mimicryFor(word));
  server.quantumSafe = true;
  server.currentConnections = 0;
  server.maxConnections = bridge.maxSessions.value_or(1000);
  server.latencyMs = bridge.latencyMs;
  server.enabled = true;
  server.isOnline = bridge.online;
  server.hidden = false;
  server.deploymentType = DeploymentType::brelmDc;
  // The bridge's pin goes with it, so the protocol client's control-plane requests to the
  // bridge accept the same certificate the hop request did.
  const QString pin = bridge.certSpkiSha256.value_or(QString()).trimmed();
  if (!pin.isEmpty()) server.certSpkiSha256 = pin;
  return server;
}

MimicryProtocol BridgeTunnel::mimicryFor(const QString& word) {
  const QString lower = word.toLower();
  if (lower == QLatin1String("google")) return MimicryProtocol::google;
  if (lower == QLatin1String("shaparak")) return MimicryProtocol::shaparak;
  return MimicryProtocol::teams;
}

}  // namespace brelmx
