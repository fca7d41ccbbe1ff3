#include "service_tunnel_measure.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench_outcome.h"

namespace brelm::bench {

PlainLinkRun::PlainLinkRun() {
  brelm::lab::requireLabNamespace();
  iperf.emplace(kIperfPort);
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
    fail(name + ": connect failed");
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
