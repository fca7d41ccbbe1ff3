#pragma once

// The peer sets of the end-to-end cases in lab-srv: each road's server side with the devserver
// as the backend on 18080 that lists lab-srv first, and as that server's control plane.
#include <QString>

#include <string>

#include "brelm_connect_lab_server.h"
#include "client_e2e.h"
#include "lab_vpn_server.h"
#include "vless/lab_peers.h"
#include "wireguard_server.h"

namespace brelmx::testing::e2e {

// wireguard-go and the control plane with the HTTPS upgrade tunnel (10.8.0.1 in the tunnel).
struct WireGuardPeers : Peers {
  brelmvpn::testing::WireGuardServer wireGuard;
  brelmvpn::testing::LabVpnServer vpnServer;
};

// The upgrade tunnel's raw-packet mode and the CSTP port over a server TUN device (10.9.0.1).
struct BrelmConnectPeers : Peers {
  brelmvpn::testing::BrelmConnectLabServer server;
};

// v2ray's plain-TCP VLESS inbound on 10.250.0.1:2096, with the devserver as the backend that
// hands out the identifier v2ray knows and answers `hints` (a JSON object) to every hints
// request. v2ray's connections leave from lab-srv itself, so the web server listens on
// kWebAddress, an address of lab-srv's own.
struct VlessPeers : Peers {
  static constexpr const char* kWebAddress = "10.251.0.2";

  VlessPeers(const QString& directory, const std::string& hints);
  ~VlessPeers() override;

  brelmvless::testing::LabPeers vless;
  brelmvpn::testing::LabVpnServer vpnServer;
};

}  // namespace brelmx::testing::e2e
