// The service's BrelmConnect tunnel in HTTPS-tunnel mode and in direct CSTP mode against the
// plain lab link and against the service's WireGuard direct tunnel in the same run: iperf3
// throughput with 1 and 4 streams and ping latency, each as a ratio to the plain link and to
// WireGuard direct; the time from the IPC `connect` to its reply. The server is the development
// backend over a TUN device in lab-srv. Needs the lab: run as
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_brelm_connect; scripts/lab/cleanup
#include <cstdio>
#include <string>
#include <utility>

#include "bench_outcome.h"
#include "brelm_connect_lab_server.h"
#include "service_tunnel_measure.h"
#include "wireguard_server.h"

namespace {

using brelm::lab::Host;
using brelmvpn::testing::BrelmConnectLabServer;
using brelmvpn::testing::LabService;
using brelmvpn::testing::LabVpnServer;
using brelmvpn::testing::WireGuardServer;
using brelm::bench::LinkFigures;
constexpr int kClosedPort = 8449;  // the HTTPS tunnel fails there and the service falls back to CSTP

// The reference the BrelmConnect modes are held to. Its servers take the HTTPS port the
// BrelmConnect server takes after them, so they are gone before it starts.
LinkFigures wireGuardDirect(const brelm::bench::PlainLinkRun& run) {
  WireGuardServer server;
  LabVpnServer vpnServer;
  LabService svc(SERVICE_BINARY);
  return brelm::bench::measureServiceTunnel(svc, "service WireGuard direct",
                                            brelm::bench::wireGuardConnectPayload(vpnServer, false),
                                            brelm::bench::kWireGuardServerTunnelAddress, run);
}

LinkFigures service(const char* name, int httpsPort, const BrelmConnectLabServer& server,
                    const brelm::bench::PlainLinkRun& run) {
  LabService svc(SERVICE_BINARY);
  const nlohmann::json payload = {{"protocol", "brelmconnect"},
                                  {"serverAddress", brelm::lab::addressV4(Host::srv)},
                                  {"httpsPort", httpsPort},
                                  {"cstpPort", BrelmConnectLabServer::kCstpPort},
                                  {"accessToken", "lab-token"},
                                  {"password", BrelmConnectLabServer::kCookie},
                                  {"certSpkiSha256", server.pin()},
                                  {"allocatedIP", "10.9.0.2/24"},
                                  {"dns", {BrelmConnectLabServer::kTunnelAddress}}};
  return brelm::bench::measureServiceTunnel(svc, name, payload, BrelmConnectLabServer::kTunnelAddress, run);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const brelm::bench::PlainLinkRun run;
  LinkFigures wireGuard;
  brelm::bench::measured("service WireGuard direct", [&] { wireGuard = wireGuardDirect(run); });
  const BrelmConnectLabServer server;
  if (server.pin().empty()) {
    brelm::bench::fail("the BrelmConnect server did not come up in lab-srv");
    return brelm::bench::exitStatus();
  }
  const std::pair<const char*, int> modes[] = {{"service BrelmConnect through the HTTPS tunnel", BrelmConnectLabServer::kHttpsPort},
                                               {"service BrelmConnect in direct CSTP mode", kClosedPort}};
  LinkFigures figures[2];
  for (int i = 0; i < 2; ++i) {
    brelm::bench::measured(modes[i].first, [&] {
      figures[i] = service(modes[i].first, modes[i].second, server, run);
      const std::string againstWireGuard = std::string(modes[i].first) + " against WireGuard direct";
      brelm::bench::printAgainst(againstWireGuard.c_str(), figures[i], wireGuard);
    });
  }
  brelm::bench::printAgainst("direct CSTP mode against the HTTPS-tunnel mode", figures[1], figures[0]);
  return brelm::bench::exitStatus();
}
