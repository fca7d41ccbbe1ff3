// The service's BrelmConnect tunnel in HTTPS-tunnel mode and in direct CSTP mode against the
// plain lab link in the same run: iperf3 throughput with 1 and 4 streams and ping latency, each
// as a ratio to the plain link; the time from the IPC `connect` to its reply. The server is the
// development backend over a TUN device in lab-srv. Needs the lab: run as
//   scripts/lab/setup && scripts/lab/in-ns lab-cli build/dev/bench/bench_brelm_connect; scripts/lab/cleanup
#include <chrono>
#include <cstdio>
#include <string>

#include "brelm_connect_lab_server.h"
#include "lab_host.h"
#include "lab_measure.h"
#include "lab_service.h"

namespace {

using brelm::lab::Host;
using brelmvpn::testing::BrelmConnectLabServer;
using brelmvpn::testing::LabService;
using Clock = std::chrono::steady_clock;
constexpr int kIperfPort = 5201;
constexpr int kClosedPort = 8449;  // the HTTPS tunnel fails there and the service falls back to CSTP

using brelm::bench::LinkFigures;
using brelm::bench::measureLink;
using brelm::bench::printAgainst;

void service(const char* name, int httpsPort, const BrelmConnectLabServer& server, const LinkFigures& plain) {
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
  const auto began = Clock::now();
  const auto reply = svc.request("connect", payload);
  const double connectMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
  if (reply.is_null() || reply["payload"].value("state", "") != "connected") {
    std::fprintf(stderr, "%s: connect failed: %s\n%s\n", name, reply.dump().c_str(), svc.output().c_str());
    return;
  }
  std::printf("%s: connect to reply %.0f ms\n", name, connectMs);
  printAgainst(name, measureLink(BrelmConnectLabServer::kTunnelAddress, kIperfPort), plain);
  svc.request("disconnect");
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  brelm::lab::requireLabNamespace();
  brelm::lab::BackgroundProcess iperf(Host::srv,
                                      {"iperf3", "-s", "-p", std::to_string(kIperfPort), "--logfile", "/dev/null"});
  const LinkFigures plain = measureLink(brelm::lab::addressV4(Host::srv), kIperfPort);
  printAgainst("plain lab link", plain, plain);
  const BrelmConnectLabServer server;
  if (server.pin().empty()) {
    std::fprintf(stderr, "the BrelmConnect server did not come up in lab-srv\n");
    return 1;
  }
  service("service BrelmConnect through the HTTPS tunnel", BrelmConnectLabServer::kHttpsPort, server, plain);
  service("service BrelmConnect in direct CSTP mode", kClosedPort, server, plain);
  return 0;
}
