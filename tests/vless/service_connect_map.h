#pragma once

// The VLESS connect of the lab's service tests and bench, as the client's channel sends it (the
// keys of its connect map), and what each transport changes in it.
#include <nlohmann/json.hpp>

#include "brelmvless/config.h"
#include "lab_peers.h"
#include "reality_lab_server.h"
#include "transport_lab_peers.h"

namespace brelmvless::testing {

// Plain TCP to the lab's v2ray.
inline nlohmann::json serviceConnectMap() {
  return {{"vpnType", "vless"},
          {"protocol", "vless"},
          {"vlessUuid", LabPeers::kUuid},
          {"uuid", LabPeers::kUuid},
          {"serverEndpoint", LabPeers::kServer},
          {"serverAddress", LabPeers::kServer},
          {"serverPort", LabPeers::kServerPort},
          {"realityEnabled", false},
          {"realityPublicKey", ""},
          {"realitySni", ""},
          {"realitySNI", ""},
          {"realityShortId", ""},
          {"flow", ""},
          {"encryption", "none"},
          {"transport", "plain_tcp"},
          {"wsPath", "/vless-ws"},
          {"grpcServiceName", ""},
          {"mimicryProfile", "teams"},
          {"authToken", "access-token"},
          {"accessToken", "access-token"},
          {"shortIds", nullptr},
          {"alpn", nullptr},
          {"fingerprint", ""},
          {"allocatedIP", "10.0.0.2/32"},
          {"dns", nlohmann::json::array()},
          {"useHttpsTunnel", true},
          {"useTcpTunnel", true},
          {"cdnFronting", false},
          {"cdnHost", ""},
          {"certSpkiSha256", ""},
          {"cdnPath", ""},
          {"tunnelPort", 8443},
          {"useMimicryTunnel", nullptr},
          {"splitExcludeIran", false},
          {"iranExcludeCidrs", nlohmann::json::array()},
          {"fragmentEnabled", false},
          {"fragmentMode", "off"}};
}

// REALITY (without Vision) to `server`.
inline void useReality(nlohmann::json& c, const RealityLabServer& server) {
  Config lab;
  server.configure(lab);
  c["transport"] = "tcp";
  c["serverPort"] = lab.ServerPort;
  c["realityEnabled"] = true;
  c["realityPublicKey"] = lab.RealityPubKey;
  c["realitySni"] = c["realitySNI"] = lab.RealitySNI;
  c["realityShortId"] = lab.RealityShortID;
  c["shortIds"] = nlohmann::json::array({lab.RealityShortID});
  c["fingerprint"] = "chrome";
  c["useMimicryTunnel"] = false;
}

// WebSocket over TLS to nginx's front.
inline void useWebSocket(nlohmann::json& c) {
  c["transport"] = "ws";
  c["serverPort"] = TransportLabPeers::kTlsPort;
  c["wsPath"] = TransportLabPeers::kWsPath;
  c["fingerprint"] = "chrome";
}

// gRPC to the lab's gRPC bridge, under its certificate's pin.
inline void useGrpc(nlohmann::json& c, const TransportLabPeers& peers) {
  c["transport"] = "grpc";
  c["serverPort"] = TransportLabPeers::kGrpcPort;
  c["certSpkiSha256"] = peers.spkiPin();
  c["fingerprint"] = "chrome";
}

}  // namespace brelmvless::testing
