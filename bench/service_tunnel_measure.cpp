#include "service_tunnel_measure.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace brelm::bench {

namespace {

// The first iperf3 client used to come before the server listened and was refused.
void waitForListener(const brelm::lab::BackgroundProcess& server, int port) {
  const std::string filter = "sport = :" + std::to_string(port);
  for (int i = 0; i < 100 && server.running(); ++i) {
    const auto r = brelm::lab::run(brelm::lab::Host::srv, {"ss", "-Hltn", filter});
    if (r.exitCode == 0 && !r.output.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fprintf(stderr, "iperf3's server in lab-srv is not listening on port %d (%s)\n", port,
               server.running() ? "not yet after 5 s" : "it exited: the port may be taken");
}

}  // namespace

PlainLinkRun::PlainLinkRun() {
  brelm::lab::requireLabNamespace();
  iperf = std::make_unique<brelm::lab::BackgroundProcess>(
      brelm::lab::Host::srv,
      std::vector<std::string>{"iperf3", "-s", "-p", std::to_string(kIperfPort), "--logfile", "/dev/null"});
  waitForListener(*iperf, kIperfPort);
  plain = measureLink(brelm::lab::addressV4(brelm::lab::Host::srv), kIperfPort);
  printAgainst("plain lab link", plain, plain);
}

LinkFigures measureServiceTunnel(brelmvpn::testing::LabService& svc, const std::string& name,
                                 const nlohmann::json& payload, const std::string& tunnelAddress,
                                 const PlainLinkRun& run) {
  const auto began = std::chrono::steady_clock::now();
  const auto reply = svc.request("connect", payload);
  const double connectMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  // An error reply has no payload; a lost service no reply at all.
  const bool connected = reply.is_object() && reply.contains("payload") && reply["payload"].is_object() &&
                         reply["payload"].value("state", "") == "connected";
  if (!connected) {
    std::fprintf(stderr, "%s: connect failed: %s\n%s\n", name.c_str(), reply.dump().c_str(), svc.output().c_str());
    return {};
  }
  std::printf("%s: connect to reply %.0f ms\n", name.c_str(), connectMs);
  const LinkFigures figures = measureLink(tunnelAddress, PlainLinkRun::kIperfPort);
  printAgainst(name.c_str(), figures, run.plain);
  svc.request("disconnect");
  return figures;
}

nlohmann::json wireGuardConnectPayload(const brelmvpn::testing::LabVpnServer& vpnServer, bool httpsTunnel) {
  return {{"protocol", "wireguard"},
          {"serverAddress", brelm::lab::addressV4(brelm::lab::Host::srv)},
          {"httpsPort", brelmvpn::testing::LabVpnServer::kHttpsPort},
          {"certSpkiSha256", vpnServer.pin()},
          {"accessToken", vpnServer.signIn()},
          {"mtu", 1380},
          {"useHttpsTunnel", httpsTunnel}};
}

}  // namespace brelm::bench
