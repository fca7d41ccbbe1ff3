#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/https_tunnel_handler.h"
#include "internal/tunnel/wireguard_handler.h"
#include "internal/tunnel/wireguard_key_pair.h"
#include "lab_checks.h"
#include "lab_host.h"
#include "lab_vpn_server.h"
#include "system_snapshot.h"
#include "tls12_front.h"
#include "wireguard_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
namespace fs = std::filesystem;

using testing::clientEngineRunning;
using testing::hasRoute;

class WireGuardLab : public ::testing::Test {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
    m_before = SystemSnapshot::take(Host::cli);
    char tmpl[] = "/tmp/brelm-wg-state-XXXXXX";
    m_stateDir = ::mkdtemp(tmpl);
    m_keys = *GenerateKeyPair();
    tun::TUNOptions options;
    options.format = tun::PacketFormat::packetInformation;
    options.stateDir = m_stateDir;
    auto made = tun::NewTUNAdapter(tun::TUNAdapter::kDefaultName, m_runner, options);
    ASSERT_TRUE(made) << made.error().message();
    m_adapter = std::move(*made);
  }
  void TearDown() override {
    if (m_adapter) m_adapter->Close();
    EXPECT_EQ(SystemSnapshot::take(Host::cli), m_before);
    fs::remove_all(m_stateDir);
  }

  WireGuardConfig configFor(const testing::WireGuardServer& server) const {
    WireGuardConfig c;
    c.PrivateKey = m_keys.PrivateKey;
    c.PublicKey = m_keys.PublicKey;
    c.ServerPublicKey = server.publicKey();
    c.ServerEndpoint = std::string(brelm::lab::addressV4(Host::srv)) + ":51820";
    c.AllocatedIP = "10.8.0.2/24";
    c.DNS = {"10.8.0.1"};
    c.MTU = 1380;
    return c;
  }

  core::CommandRunner m_runner;
  SystemSnapshot m_before;
  std::string m_stateDir;
  WireGuardKeyPair m_keys;
  std::unique_ptr<tun::TUNAdapter> m_adapter;
};

TEST_F(WireGuardLab, ADirectTunnelCarriesPingsWithItsRoutesAndLeavesNoEngineBehind) {
  testing::WireGuardServer server(m_keys.PublicKey);
  WireGuardHandler handler(m_adapter.get(), nullptr, m_runner);
  auto started = handler.Start(configFor(server));
  ASSERT_TRUE(started) << started.error().message();
  const auto ping = brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "10.8.0.1"});
  EXPECT_EQ(ping.exitCode, 0) << ping.output;
  EXPECT_TRUE(hasRoute("0.0.0.0/1", "dev", "brelmvpn0"));
  EXPECT_TRUE(hasRoute("128.0.0.0/1", "dev", "brelmvpn0"));
  EXPECT_TRUE(hasRoute(brelm::lab::addressV4(Host::srv), "gateway", brelm::lab::addressV4(Host::srv)));
  EXPECT_TRUE(clientEngineRunning());
  handler.Stop();
  handler.Stop();
  EXPECT_FALSE(clientEngineRunning());
}

TEST_F(WireGuardLab, AServerThatNeverAnswersTimesOutAndPutsRoutesAndDnsBack) {
  const std::string resolvBefore = m_before.resolvConf;
  testing::WireGuardServer server(GenerateKeyPair()->PublicKey);  // knows another client only
  WireGuardHandler handler(m_adapter.get(), nullptr, m_runner);
  auto started = handler.Start(configFor(server));
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().message(),
            "WireGuard handshake did not complete within 15s - server 10.250.0.1:51820 may not be responding on UDP "
            "51820");
  EXPECT_EQ(SystemSnapshot::take(Host::cli).resolvConf, resolvBefore);
  EXPECT_FALSE(hasRoute("0.0.0.0/1", "dev", "brelmvpn0"));
  EXPECT_FALSE(clientEngineRunning());
}

TEST_F(WireGuardLab, AStaleHandshakeIsReportedExactlyOnce) {
  testing::WireGuardServer server(m_keys.PublicKey);
  WireGuardTimings timings;
  timings.staleAfter = std::chrono::seconds(2);
  timings.monitorInterval = std::chrono::milliseconds(300);
  WireGuardHandler handler(m_adapter.get(), nullptr, m_runner, timings);
  std::atomic<int> reports{0};
  std::string cause;
  handler.SetOnDisconnect([&](const core::Error& e) {
    cause = e.message();
    ++reports;
  });
  ASSERT_TRUE(handler.Start(configFor(server)));
  for (int i = 0; i < 100 && reports == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(reports.load(), 1);
  EXPECT_EQ(cause.rfind("wireguard handshake stale after ", 0), 0u) << cause;
  handler.Stop();
}

// How the upgrade tunnel reaches the server: directly, through the CDN's WebSocket front, or
// through a front that speaks only TLS 1.2 (the fingerprinted hello then goes on in TLS 1.2).
enum class HttpsRoad { direct, cdn, tls12Front };

class WireGuardOverHttpsLab : public WireGuardLab, public ::testing::WithParamInterface<HttpsRoad> {};

TEST_P(WireGuardOverHttpsLab, PingsCrossTheUpgradeTunnel) {
  const HttpsRoad road = GetParam();
  testing::WireGuardServer server(m_keys.PublicKey);
  testing::LabVpnServer https;
  ASSERT_FALSE(https.pin().empty());
  const std::string srv = brelm::lab::addressV4(Host::srv);
  std::unique_ptr<brelm::lab::Tls12Front> front;
  if (road == HttpsRoad::tls12Front) {
    front = std::make_unique<brelm::lab::Tls12Front>(8453, srv + ":8443", https.certificateFile(), https.keyFile());
  }
  // The CDN front's certificate is checked against the system roots; here the lab CA stands in.
  ::setenv("SSL_CERT_FILE", https.caFile().c_str(), 1);
  HttpsTunnelConfig t;
  t.ServerAddress = srv;
  t.ServerPort = front ? front->port() : 8443;
  t.AuthToken = "lab-token";
  t.InnerProtocol = "wireguard";
  t.ClientPublicKey = m_keys.PublicKey;
  t.AllocatedIP = "10.8.0.2/24";
  t.CertSpkiSha256 = https.pin();
  t.CdnFronting = road == HttpsRoad::cdn;
  t.CdnHost = srv + ":8444";
  t.CdnPath = "/cdn";
  auto tunnel = std::make_shared<HttpsTunnelHandler>();
  auto connected = tunnel->Connect(t);
  ::unsetenv("SSL_CERT_FILE");
  ASSERT_TRUE(connected) << connected.error().message();

  WireGuardHandler handler(m_adapter.get(), tunnel, m_runner);
  auto started = handler.Start(configFor(server));
  ASSERT_TRUE(started) << started.error().message();
  const auto ping = brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "10.8.0.1"});
  EXPECT_EQ(ping.exitCode, 0) << ping.output;
  // Bursts of large packets: the server's answers queue up and leave in TLS records of several
  // packets, so the tunnel's reader meets records larger than one read and several in one message.
  brelm::lab::run(Host::cli, {"ping", "-f", "-l", "32", "-s", "1300", "-c", "2000", "-w", "10", "10.8.0.1"});
  const auto after = brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "10.8.0.1"});
  EXPECT_EQ(after.exitCode, 0) << "the tunnel stopped carrying after the bursts\n" << after.output;
  EXPECT_GT(tunnel->GetStatistics().bytesReceived, 1000 * 1300);
  handler.Stop();
  EXPECT_EQ(tunnel->SendPacket({1}).error().message(), "tunnel stopped");
  EXPECT_FALSE(clientEngineRunning());
}

INSTANTIATE_TEST_SUITE_P(Roads, WireGuardOverHttpsLab,
                         ::testing::Values(HttpsRoad::direct, HttpsRoad::cdn, HttpsRoad::tls12Front),
                         [](const ::testing::TestParamInfo<HttpsRoad>& p) {
                           return p.param == HttpsRoad::direct ? "Direct" : p.param == HttpsRoad::cdn ? "Cdn"
                                                                                                   : "Tls12OnlyFront";
                         });

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
