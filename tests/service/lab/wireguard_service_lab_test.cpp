#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "internal/tunnel/wireguard_key_pair.h"
#include "lab_checks.h"
#include "lab_host.h"
#include "lab_service.h"
#include "lab_vpn_server.h"
#include "system_snapshot.h"
#include "wireguard_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
using testing::clientEngineRunning;
using testing::hasRoute;

// How a connect request reaches the server: WireGuard over UDP, or through the HTTPS upgrade
// tunnel straight to the server or through its CDN front.
enum class Road { udp, httpsTunnel, cdn };

struct ServiceCase {
  Road road;
  bool registers;  // no keys in the request: the control plane adds the client
};

class WireGuardServiceLab : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(WireGuardServiceLab, AConnectRequestOverTheSocketEndsInAWorkingTunnelAndDisconnectRestoresTheSystem) {
  brelm::lab::requireLabNamespace();
  const auto [road, registers] = GetParam();
  const SystemSnapshot before = SystemSnapshot::take(Host::cli);
  const auto keys = *GenerateKeyPair();
  testing::WireGuardServer server(registers ? std::string() : keys.PublicKey);
  testing::LabVpnServer vpnServer;
  {
    // The CDN front's certificate is checked against the system roots; here the lab CA stands in.
    testing::LabService service(SERVICE_BINARY, {{"SSL_CERT_FILE", vpnServer.caFile()}});
    ASSERT_TRUE(service.connected()) << service.output();
    nlohmann::json payload = {{"protocol", "wireguard"},
                              {"serverAddress", brelm::lab::addressV4(Host::srv)},
                              {"httpsPort", testing::LabVpnServer::kHttpsPort},
                              {"certSpkiSha256", vpnServer.pin()},
                              {"accessToken", vpnServer.signIn()},
                              {"dns", {"10.8.0.1"}},
                              {"mtu", 1380},
                              {"useHttpsTunnel", road != Road::udp},
                              {"cdnFronting", road == Road::cdn}};
    if (road == Road::cdn) {
      payload["cdnHost"] = std::string(brelm::lab::addressV4(Host::srv)) + ":" +
                           std::to_string(testing::LabVpnServer::kWssPort);
      payload["cdnPath"] = "/cdn";
    }
    if (!registers) {
      payload.update({{"privateKey", keys.PrivateKey},
                      {"publicKey", keys.PublicKey},
                      {"serverPublicKey", server.publicKey()},
                      {"allocatedIP", "10.8.0.2/24"}});
    }
    const auto reply = service.request("connect", payload);
    ASSERT_EQ(reply["payload"].value("state", ""), "connected") << reply.dump() << "\n" << service.output();
    const std::string log = service.output();
    EXPECT_EQ(log.find("HTTPS tunnel established for WireGuard") != std::string::npos, road != Road::udp) << log;
    EXPECT_EQ(log.find("CDN Fronting: TLS established through WebSocket tunnel") != std::string::npos, road == Road::cdn);
    if (registers) {
      EXPECT_NE(log.find("WireGuard peer registered"), std::string::npos) << log;
      // One peer, made by the service's registration: a key of its own at the first address.
      const std::string peers = server.allowedIPs();
      EXPECT_EQ(peers.find(keys.PublicKey), std::string::npos);
      EXPECT_NE(peers.find("\t10.8.0.2/32"), std::string::npos) << peers;
      EXPECT_EQ(std::count(peers.begin(), peers.end(), '\n'), 1) << peers;
    }
    const auto ping = brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "10.8.0.1"});
    EXPECT_EQ(ping.exitCode, 0) << ping.output;
    EXPECT_TRUE(hasRoute("0.0.0.0/1", "dev", "brelmvpn0"));
    EXPECT_TRUE(hasRoute("128.0.0.0/1", "dev", "brelmvpn0"));
    EXPECT_TRUE(clientEngineRunning(service.pid()));

    EXPECT_FALSE(service.request("disconnect").is_null());
    EXPECT_FALSE(clientEngineRunning(service.pid()));
    EXPECT_EQ(service.stop(), 0) << service.output();
  }
  EXPECT_EQ(SystemSnapshot::take(Host::cli), before);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, WireGuardServiceLab,
    ::testing::Values(ServiceCase{Road::udp, false}, ServiceCase{Road::udp, true}, ServiceCase{Road::httpsTunnel, true},
                      ServiceCase{Road::cdn, true}),
    [](const ::testing::TestParamInfo<ServiceCase>& p) {
      const char* road = p.param.road == Road::udp ? "Udp" : p.param.road == Road::httpsTunnel ? "HttpsTunnel" : "Cdn";
      return std::string(road) + (p.param.registers ? "Registered" : "WithKeys");
    });

// The status carries the age of the latest handshake that wireguard-go reports: fresh after the
// connect, growing while the peer is gone, the tunnel still "connected" inside the rekey window.
TEST(WireGuardServiceStatus, TheLatestHandshakesAgeGrowsWhileThePeerIsSilent) {
  brelm::lab::requireLabNamespace();
  const auto keys = *GenerateKeyPair();
  std::optional<testing::WireGuardServer> server(std::in_place, keys.PublicKey);
  testing::LabVpnServer vpnServer;
  testing::LabService service(SERVICE_BINARY);
  ASSERT_TRUE(service.connected()) << service.output();
  const nlohmann::json payload = {{"protocol", "wireguard"},
                                  {"serverAddress", brelm::lab::addressV4(Host::srv)},
                                  {"httpsPort", testing::LabVpnServer::kHttpsPort},
                                  {"certSpkiSha256", vpnServer.pin()},
                                  {"accessToken", vpnServer.signIn()},
                                  {"dns", {"10.8.0.1"}},
                                  {"privateKey", keys.PrivateKey},
                                  {"publicKey", keys.PublicKey},
                                  {"serverPublicKey", server->publicKey()},
                                  {"allocatedIP", "10.8.0.2/24"}};
  const auto reply = service.request("connect", payload);
  ASSERT_EQ(reply["payload"].value("state", ""), "connected") << reply.dump() << "\n" << service.output();
  const auto fresh = service.request("getStatus")["payload"];
  ASSERT_TRUE(fresh["lastHandshakeAge"].is_number_integer()) << fresh.dump();
  EXPECT_LE(fresh["lastHandshakeAge"].get<int>(), 5) << fresh.dump();

  server.reset();
  const auto silent = std::chrono::seconds(12);
  std::this_thread::sleep_for(silent);
  const auto status = service.request("getStatus")["payload"];
  EXPECT_EQ(status.value("state", ""), "connected") << status.dump();
  ASSERT_TRUE(status["lastHandshakeAge"].is_number_integer()) << status.dump();
  EXPECT_GE(status["lastHandshakeAge"].get<int>(), silent.count()) << status.dump();
  EXPECT_LT(status["lastHandshakeAge"].get<int>(), 60) << status.dump();

  (void)service.request("disconnect");
  EXPECT_TRUE(service.request("getStatus")["payload"]["lastHandshakeAge"].is_null());
  EXPECT_EQ(service.stop(), 0) << service.output();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
