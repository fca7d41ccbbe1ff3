#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "lab_host.h"
#include "lab_measure.h"
#include "lab_service.h"
#include "lab_vpn_server.h"

namespace brelm::bench {

// The reference of a tunnel bench: iperf3's server in lab-srv for the whole run and the plain
// lab link's figures, measured and printed when it is made. Needs the lab namespace.
struct PlainLinkRun {
  static constexpr int kIperfPort = 5201;
  PlainLinkRun();
  std::optional<IperfServer> iperf;
  LinkFigures plain;
};

// One IPC `connect` with `payload` to the service `svc`; prints the time to its reply and the
// tunnel's figures to `tunnelAddress` against the plain link, then disconnects; those figures.
// A failed connect goes to stderr with the service's output and gives zeros.
LinkFigures measureServiceTunnel(brelmvpn::testing::LabService& svc, const std::string& name,
                                 const nlohmann::json& payload, const std::string& tunnelAddress,
                                 const PlainLinkRun& run);

// The IPC `connect` payload of the service's WireGuard tunnel to the lab's WireGuard server,
// registered with `vpnServer`: direct, or through its HTTPS upgrade tunnel.
nlohmann::json wireGuardConnectPayload(const brelmvpn::testing::LabVpnServer& vpnServer, bool httpsTunnel);
// The server's end of that tunnel.
inline constexpr const char* kWireGuardServerTunnelAddress = "10.8.0.1";

}  // namespace brelm::bench
