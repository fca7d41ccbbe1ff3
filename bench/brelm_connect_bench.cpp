// The service's BrelmConnect tunnel in HTTPS-tunnel mode and in direct CSTP mode against the
// plain lab link in the same run: iperf3 throughput with 1 and 4 streams and ping latency, each
// as a ratio to the plain link; the time from the IPC `connect` to its reply. The server is the
// development backend over a TUN device in lab-srv. Needs the lab: run as
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_brelm_connect; scripts/lab/cleanup
#include <cstdio>
#include <string>
#include <utility>

#include "brelm_connect_lab_server.h"
#include "service_tunnel_measure.h"

namespace {

using brelm::lab::Host;
using brelmvpn::testing::BrelmConnectLabServer;
using brelmvpn::testing::LabService;
constexpr int kClosedPort = 8449;  // the HTTPS tunnel fails there and the service falls back to CSTP

void service(const char* name, int httpsPort, const BrelmConnectLabServer& server,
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
  brelm::bench::measureServiceTunnel(svc, name, payload, BrelmConnectLabServer::kTunnelAddress, run);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const brelm::bench::PlainLinkRun run;
  const BrelmConnectLabServer server;
  if (server.pin().empty()) {
    std::fprintf(stderr, "the BrelmConnect server did not come up in lab-srv\n");
    return 1;
  }
  const std::pair<const char*, int> modes[] = {{"service BrelmConnect through the HTTPS tunnel", BrelmConnectLabServer::kHttpsPort},
                                               {"service BrelmConnect in direct CSTP mode", kClosedPort}};
  for (const auto& mode : modes) {
    brelm::bench::measured(mode.first, [&] { service(mode.first, mode.second, server, run); });
  }
  return 0;
}
