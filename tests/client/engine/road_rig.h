#pragma once

#include <QTest>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../protocols/control_plane_devserver.h"
#include "engine_rig.h"

namespace brelmx::testing {

// One manual road: what its client asks of the control plane, how the host is called and
// where the host reports the tunnel's state.
struct Road {
  VPNProtocol protocol;
  const char* controlPath;
  const char* session;
  const char* connectMethod;
  const char* disconnectMethod;
  const char* stateChannel;
  const char* registeredAs;
  const char* wireProtocol;
  const char* failurePrefix;
};

inline const Road kRoads[] = {
    {VPNProtocol::vless, "/vless/connect",
     R"({"success":true,"vlessUuid":"5b0f6d2e-1c1a-4c55-9d7e-1f2a3b4c5d6e","realityPublicKey":"pk-1",)"
     R"("serverPort":8443,"realityPort":2083,"shortId":"ab","realitySni":"answer.example"})",
     "connectVless", "disconnectVless", vpn_channels::kVlessState, "vless", "vless", "VLESS connection failed: "},
    {VPNProtocol::brelmconnect, "/brelmconnect/connect",
     R"({"success":true,"serverAddr":"gw.example","serverPort":8443,"username":"alice","password":"pw-1",)"
     R"("allocatedIPv4":"10.10.0.5/24","gatewayIPv4":"10.10.0.1","mtu":1380,"dns":["10.10.0.1"]})",
     "connectOpenConnect", "disconnectOpenConnect", vpn_channels::kBrelmConnectState, "brelmconnect", "brelmconnect",
     "BrelmConnect connection failed: "},
    {VPNProtocol::ssh, "/ssh/connect",
     R"({"success":true,"port":22,"hostKeyFingerprint":"SHA256:lab-host-key","username":"tunnel-user",)"
     R"("allocatedIp":"10.7.0.2/32","gateway":"10.7.0.1"})",
     "connectSsh", "disconnectSsh", vpn_channels::kSshState, "ssh tunnel", "ssh", "SSH connection failed: "},
};

// The engine over the fake host, with the real devserver as the server's control plane and
// as the backend, signed in as the demo user.
struct RoadRig {
  ControlPlaneDevserver control;
  EngineRig engine{control.apiAuthority()};

  RoadRig() {
    const auto login = control.devserver().request("POST", "/api/v1/auth/login",
                                                   R"({"email":"demo@brelm.test","password":"demo-password"})",
                                                   {{"Content-Type", "application/json"}});
    const std::string token = login.json().at("data").at("access_token").get<std::string>();
    engine.secrets.values.insert(QStringLiteral("auth_token"), QString::fromStdString(token));
    engine.start();
  }
  // The road's client finds its session at the control plane.
  explicit RoadRig(const Road& road) : RoadRig() { control.answer(road.controlPath, 200, road.session, 10); }

  ConnectionProvider& provider() { return *engine.provider; }
  ConnectionProvider::ConnectRequest request(VPNProtocol protocol) const {
    ConnectionProvider::ConnectRequest r;
    r.server = control.server();
    r.mimicry = MimicryProtocol::google;
    r.protocol = protocol;
    r.userCountryCode = QStringLiteral("DE");
    r.useBridge = false;
    return r;
  }
  // A bridge on the devserver's address, pinned to its certificate, without a port of its own.
  BridgeServer bridge() const {
    const BrelmXServer onDevserver = control.server("7", "NL");
    BridgeServer b;
    b.id = onDevserver.id;
    b.name = QStringLiteral("Bridge 7");
    b.country = QStringLiteral("Netherlands");
    b.countryCode = onDevserver.countryCode;
    b.ipAddress = onDevserver.ipAddress;
    b.certSpkiSha256 = onDevserver.certSpkiSha256;
    return b;
  }
  // A connect through `bridge()` to an exit server nothing answers for: only the bridge is
  // ever dialled.
  ConnectionProvider::ConnectRequest bridgedRequest(VPNProtocol protocol) const {
    ConnectionProvider::ConnectRequest r = request(protocol);
    r.server = EngineRig::server();
    r.useBridge = true;
    r.bridgeServer = bridge();
    return r;
  }
  // The telemetry reports the backend took, oldest first.
  std::vector<nlohmann::json> telemetry() const {
    std::vector<nlohmann::json> reports;
    for (const nlohmann::json& post : control.requestsTo("/api/v1/smartconnect/telemetry")) {
      reports.push_back(nlohmann::json::parse(post["body"].get<std::string>()));
    }
    return reports;
  }
  // Starts a connect and lets it run until its client has reached the host.
  void connectUntilTheHost(const Road& road, bool& done) {
    engine.connect(request(road.protocol), done);
    QTRY_COMPARE(engine.host->count(road.connectMethod), 1);
  }
  QVariantMap lastArgumentsOf(const QString& method) const {
    for (qsizetype i = engine.host->calls.size() - 1; i >= 0; --i) {
      if (engine.host->calls[i].method == method) return engine.host->calls[i].arguments.toMap();
    }
    return {};
  }
};

}  // namespace brelmx::testing
