#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "lab_host.h"
#include "lab_service.h"
#include "lab_peers.h"
#include "reality_lab_server.h"
#include "service_connect_map.h"
#include "system_snapshot.h"
#include "transport_lab_peers.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using testing::LabPeers;
using testing::RealityLabServer;
using testing::TransportLabPeers;

// The service in lab-cli, where this test runs, over its socket.
class Service {
 public:
  explicit Service(const std::map<std::string, std::string>& env = {}) : m_service(SERVICE_BINARY, env) {
    EXPECT_TRUE(m_service.connected()) << m_service.output();
  }
  ~Service() { EXPECT_EQ(m_service.stop(), 0) << m_service.output(); }
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  nlohmann::json call(const std::string& method, const nlohmann::json& payload = nullptr) {
    return m_service.request(method, payload);
  }
  std::string output() const { return m_service.output(); }

 private:
  brelmvpn::testing::LabService m_service;
};

nlohmann::json clientConnect() { return testing::serviceConnectMap(); }

// IPv6 to lab-srv's address behind the tunnel; without the tunnel lab-cli reaches it directly.
brelm::lab::CommandResult fetchOverIpv6() {
  return brelm::lab::run(Host::cli, {"curl", "-sS", "-g", "--max-time", "10",
                                     std::string("http://[") + LabPeers::kTarget6 + "]:8080/hello.txt"});
}

TEST(VlessServiceLab, APlainTcpConnectCarriesTrafficAndDisconnectLeavesTheSystemAsItWas) {
  LabPeers peers;
  ASSERT_EQ(fetchOverIpv6().output, "hello through the tunnel\n");
  const auto before = brelm::lab::SystemSnapshot::take(Host::cli);
  Service service;

  // A transport the service does not carry, and a malformed record, change nothing.
  const auto started = brelm::lab::SystemSnapshot::take(Host::cli);
  nlohmann::json h2 = clientConnect();
  h2["transport"] = "h2";
  EXPECT_EQ(service.call("connect", h2).value("error", ""),
            "VLESS transport \"h2\" is not supported by the Linux desktop service (it carries plain_tcp, tcp, ws, grpc "
            "and cdn_ws) — choose another transport, WireGuard, or Auto");
  nlohmann::json shortKey = clientConnect();
  shortKey["transport"] = "tcp";
  shortKey["realityEnabled"] = true;
  shortKey["realityPublicKey"] = "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0";
  shortKey["realitySni"] = "cover.lab.test";
  EXPECT_EQ(service.call("connect", shortKey).value("error", ""),
            "VLESS realityPublicKey is not 32 bytes of base64url: reality: pub key must be 32 bytes, got 31");
  EXPECT_EQ(service.call("getStatus").value("payload", nlohmann::json::object()).value("state", ""), "disconnected");
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), started);

  const auto connected = service.call("connect", clientConnect());
  ASSERT_EQ(connected.value("payload", nlohmann::json::object()).value("state", ""), "connected")
      << connected.dump() << service.output();
  const auto page = brelm::lab::run(Host::cli, {"curl", "-sf", "--max-time", "10", "http://10.251.0.1:8080/hello.txt"});
  EXPECT_EQ(page.output, "hello through the tunnel\n");
  const auto answer = brelm::lab::run(Host::cli, {"dig", "+short", "+tries=1", "+time=3", "@10.251.0.1", "vless.lab.test"});
  EXPECT_EQ(answer.output, "10.251.0.9\n");
  // The tunnel carries IPv4 only; IPv6 hits the blackhole routes at once instead of going around it.
  const auto began = std::chrono::steady_clock::now();
  const auto ipv6 = fetchOverIpv6();
  EXPECT_NE(ipv6.exitCode, 0) << ipv6.output;
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3)) << ipv6.output;

  const auto disconnected = service.call("disconnect");
  EXPECT_EQ(disconnected.value("payload", nlohmann::json::object()).value("success", false), true) << disconnected.dump();
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
  EXPECT_EQ(fetchOverIpv6().output, "hello through the tunnel\n");
}

// One row per transport the service carries: the connect as the client sends it, a page from
// behind the VLESS server through the tunnel, the bytes in the statistics, and a disconnect
// that leaves the system as it was.
struct TransportRow {
  const char* name;
  std::function<void(nlohmann::json&, const RealityLabServer&, const TransportLabPeers&)> settings;
};

void PrintTo(const TransportRow& row, std::ostream* out) { *out << row.name; }

class VlessServiceTransports : public ::testing::TestWithParam<TransportRow> {
 protected:
  static void SetUpTestSuite() {
    s_peers = new TransportLabPeers;
    s_reality = new RealityLabServer;
  }
  static void TearDownTestSuite() {
    delete s_reality;
    delete s_peers;
  }
  static inline TransportLabPeers* s_peers = nullptr;
  static inline RealityLabServer* s_reality = nullptr;
};

TEST_P(VlessServiceTransports, ConnectsAsTheClientSendsItCarriesAPageAndDisconnectsCleanly) {
  const auto before = brelm::lab::SystemSnapshot::take(Host::cli);
  // The TLS fronts' certificate is of the lab's own authority.
  Service service({{"SSL_CERT_FILE", s_peers->authorityFile()}});
  nlohmann::json connect = clientConnect();
  GetParam().settings(connect, *s_reality, *s_peers);

  const auto connected = service.call("connect", connect);
  ASSERT_EQ(connected.value("payload", nlohmann::json::object()).value("state", ""), "connected")
      << connected.dump() << service.output();
  const auto page = brelm::lab::run(Host::cli, {"curl", "-sSf", "--max-time", "15", "http://10.251.0.1:8080/hello.txt"});
  EXPECT_EQ(page.output, "hello through the tunnel\n") << service.output();
  const auto stats = service.call("getStatistics").value("payload", nlohmann::json::object());
  EXPECT_GT(stats.value("bytesReceived", 0), 0) << stats.dump();
  EXPECT_GT(stats.value("bytesSent", 0), 0) << stats.dump();

  const auto disconnected = service.call("disconnect");
  EXPECT_EQ(disconnected.value("payload", nlohmann::json::object()).value("success", false), true) << disconnected.dump();
  EXPECT_EQ(brelm::lab::SystemSnapshot::take(Host::cli), before);
}

INSTANTIATE_TEST_SUITE_P(
    Transports, VlessServiceTransports,
    ::testing::Values(
        TransportRow{"plain_tcp", [](nlohmann::json&, const RealityLabServer&, const TransportLabPeers&) {}},
        TransportRow{"reality",
                     [](nlohmann::json& c, const RealityLabServer& server, const TransportLabPeers&) {
                       testing::useReality(c, server);
                     }},
        TransportRow{"reality_vision",
                     [](nlohmann::json& c, const RealityLabServer& server, const TransportLabPeers&) {
                       testing::useReality(c, server);
                       c["flow"] = "xtls-rprx-vision";
                     }},
        TransportRow{"reality_fragmented",
                     [](nlohmann::json& c, const RealityLabServer& server, const TransportLabPeers&) {
                       testing::useReality(c, server);
                       c["fragmentEnabled"] = true;
                       c["fragmentMode"] = "light";
                     }},
        TransportRow{"websocket",
                     [](nlohmann::json& c, const RealityLabServer&, const TransportLabPeers&) {
                       testing::useWebSocket(c);
                     }},
        TransportRow{"cdn",
                     [](nlohmann::json& c, const RealityLabServer&, const TransportLabPeers&) {
                       c["transport"] = "cdn_ws";
                       c["serverPort"] = TransportLabPeers::kTlsPort;
                       c["cdnFronting"] = true;
                       c["cdnHost"] = TransportLabPeers::kCdnHost;
                       c["cdnPath"] = TransportLabPeers::kCdnPath;
                       c["mimicryProfile"] = "none";
                       c["useHttpsTunnel"] = c["useTcpTunnel"] = false;
                     }},
        TransportRow{"grpc",
                     [](nlohmann::json& c, const RealityLabServer&, const TransportLabPeers& peers) {
                       testing::useGrpc(c, peers);
                     }},
        TransportRow{"mimicry_connection",
                     [](nlohmann::json& c, const RealityLabServer&, const TransportLabPeers& peers) {
                       c["mimicryEnabled"] = true;
                       c["mimicryProfile"] = "zoom";
                       c["serverPort"] = TransportLabPeers::kMimicryPort;
                       c["certSpkiSha256"] = peers.spkiPin();
                     }},
        TransportRow{"mimicry_tunnel",
                     [](nlohmann::json& c, const RealityLabServer&, const TransportLabPeers& peers) {
                       c["useMimicryTunnel"] = true;
                       c["tunnelPort"] = TransportLabPeers::kMimicryPort;
                       c["accessToken"] = c["authToken"] = TransportLabPeers::kTunnelToken;
                       c["certSpkiSha256"] = peers.spkiPin();
                     }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
