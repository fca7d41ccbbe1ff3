#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/models/brelm_x_server.h"
#include "data/models/bridge_server.h"
#include "data/models/mimicry_protocol.h"

namespace brelmx {

// The pieces of a bridge hop that need no network: the request body, the record a protocol
// client dials in the exit server's place, and the reading of the bridge's answer.
struct BridgeHop {
  using Json = nlohmann::ordered_json;

  // The exit server's WireGuard settings that the bridge hands out, checked and defaulted.
  struct WireGuardExit {
    QString publicKey;
    QString clientIp;
    QString dns;
    QString gateway;
    int mtu = 1420;
  };

  static constexpr int kDefaultPort = 8443;

  // The bridge's own port, 8443 when the record has none.
  static int port(const BridgeServer& bridge) { return bridge.port.value_or(kDefaultPort); }
  // The body of POST "/bridge/connect"; the key only with WireGuard.
  static QByteArray requestBody(const BrelmXServer& exitServer, const QString& protocol,
                                const std::optional<QString>& wireGuardPublicKey);
  // The bridge as a server record. It keeps the bridge's pin, so the protocol client's
  // control-plane requests to the bridge accept the same certificate the hop request did.
  static BrelmXServer asServer(const BridgeServer& bridge);
  // "teams", "google" and "shaparak" (any case) name their profile; any other word is teams.
  static MimicryProtocol mimicryFor(const QString& word);
  // Whether the answer names the hop's session.
  static bool hasSession(const std::optional<Json>& answer);
  // Throws PlainException when the answer lacks the exit server's WireGuard settings or holds
  // values that are no address, resolver list or MTU.
  static WireGuardExit wireGuardExit(const std::optional<Json>& answer);
};

}  // namespace brelmx
