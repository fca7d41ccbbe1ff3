#pragma once

// The peer sets of the end-to-end cases in lab-srv: each road's server side with the devserver
// as the backend on 18080 that lists lab-srv first, and as that server's control plane.
#include <QString>

#include "brelm_connect_lab_server.h"
#include "client_e2e.h"
#include "lab_vpn_server.h"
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

}  // namespace brelmx::testing::e2e
