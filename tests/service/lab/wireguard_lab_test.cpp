#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <openssl/pem.h>

#include "internal/mimicry/tls_config.h"
#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/https_tunnel_handler.h"
#include "internal/tunnel/wireguard_handler.h"
#include "internal/tunnel/wireguard_key_pair.h"
#include "child_process.h"
#include "lab_host.h"
#include "system_snapshot.h"
#include "unix_client.h"
#include "wireguard_server.h"

namespace brelmvpn::tunnel {
namespace {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
namespace fs = std::filesystem;

bool hasRoute(const std::string& dst, const std::string& key, const std::string& value) {
  const auto json = nlohmann::json::parse(brelm::lab::run(Host::cli, {"ip", "-j", "route"}).output, nullptr, false);
  for (const auto& r : json) {
    if (r.value("dst", "") == dst && r.value(key, "") == value) return true;
  }
  return false;
}

bool engineRunning() { return brelm::lab::run(Host::cli, {"pgrep", "-f", "wireguard-go -f brelmvpn0"}).exitCode == 0; }

class WireGuardLab : public ::testing::Test {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
    m_before = SystemSnapshot::take(Host::cli);
    char tmpl[] = "/tmp/brelm-wg-state-XXXXXX";
    m_stateDir = ::mkdtemp(tmpl);
    m_keys = *GenerateKeyPair();
    tun::TUNOptions options;
    options.packetInformation = true;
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
  EXPECT_TRUE(engineRunning());
  handler.Stop();
  handler.Stop();
  EXPECT_FALSE(engineRunning());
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
  EXPECT_FALSE(engineRunning());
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

// The development backend in lab-srv as the VPN server's HTTPS side: the upgrade tunnel on 8443
// bridged to the WireGuard port, and a wss front on 8444 for CDN mode.
class TunnelServer {
 public:
  TunnelServer() {
    char tmpl[] = "/tmp/brelm-devserver-XXXXXX";
    m_stateDir = ::mkdtemp(tmpl);
    const std::string srv = brelm::lab::addressV4(Host::srv);
    m_process = std::make_unique<brelm::lab::BackgroundProcess>(
        Host::srv, std::vector<std::string>{DEVSERVER_BINARY, "--listen", srv + ":18080", "--state-dir", m_stateDir,
                                            "--tunnel-listen", srv + ":8443", "--tunnel-wss-listen", srv + ":8444",
                                            "--tunnel-wireguard", srv + ":51820"});
    for (int i = 0; i < 250 && !fs::exists(m_stateDir + "/tls/server.pem"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (int i = 0; i < 250 && brelm::lab::run(Host::cli, {"bash", "-c", "exec 3<>/dev/tcp/" + srv + "/8444"}).exitCode != 0;
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FILE* f = std::fopen((m_stateDir + "/tls/server.pem").c_str(), "r");
    if (f) {
      X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
      std::fclose(f);
      m_pin = mimicry::TLSConfig::spkiSha256(cert);
      X509_free(cert);
    }
  }
  ~TunnelServer() {
    m_process->stop();
    fs::remove_all(m_stateDir);
  }
  const std::string& pin() const { return m_pin; }
  std::string caFile() const { return m_stateDir + "/tls/ca.pem"; }

 private:
  std::string m_stateDir;
  std::string m_pin;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

class WireGuardOverHttpsLab : public WireGuardLab, public ::testing::WithParamInterface<bool> {};

TEST_P(WireGuardOverHttpsLab, PingsCrossTheUpgradeTunnel) {
  const bool cdn = GetParam();
  testing::WireGuardServer server(m_keys.PublicKey);
  TunnelServer https;
  ASSERT_FALSE(https.pin().empty());
  // The CDN front's certificate is checked against the system roots; here the lab CA stands in.
  ::setenv("SSL_CERT_FILE", https.caFile().c_str(), 1);
  HttpsTunnelConfig t;
  t.ServerAddress = brelm::lab::addressV4(Host::srv);
  t.ServerPort = 8443;
  t.AuthToken = "lab-token";
  t.InnerProtocol = "wireguard";
  t.ClientPublicKey = m_keys.PublicKey;
  t.AllocatedIP = "10.8.0.2/24";
  t.CertSpkiSha256 = https.pin();
  t.CdnFronting = cdn;
  t.CdnHost = std::string(brelm::lab::addressV4(Host::srv)) + ":8444";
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
  EXPECT_GT(tunnel->GetStatistics().bytesReceived, 0);
  handler.Stop();
  EXPECT_EQ(tunnel->SendPacket({1}).error().message(), "tunnel stopped");
  EXPECT_FALSE(engineRunning());
}

// The reply to request `id`, skipping the events that come before it.
nlohmann::json replyTo(testing::UnixClient& client, const std::string& id) {
  for (int i = 0; i < 50; ++i) {
    auto line = client.readLine(30000);
    if (!line) break;
    auto message = nlohmann::json::parse(*line, nullptr, false);
    if (message.value("id", "") == id) return message;
  }
  return {};
}

TEST(WireGuardServiceLab, AConnectRequestOverTheSocketEndsInAWorkingTunnel) {
  brelm::lab::requireLabNamespace();
  const SystemSnapshot before = SystemSnapshot::take(Host::cli);
  char tmpl[] = "/tmp/brelm-wg-service-XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  const fs::path socket = dir / "brelmvpn.sock";
  const auto keys = *GenerateKeyPair();
  testing::WireGuardServer server(keys.PublicKey);
  {
    testing::ChildProcess service({SERVICE_BINARY, "-debug", "-socket", socket.string()},
                                  {{"BRELMVPN_TEST_ROOT", (dir / "root").string()}});
    for (int i = 0; i < 500 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    testing::UnixClient client(socket.string());
    ASSERT_TRUE(client.connected()) << service.output();
    const nlohmann::json connect = {
        {"id", "1"},
        {"type", "request"},
        {"method", "connect"},
        {"payload",
         {{"protocol", "wireguard"},
          {"serverAddress", brelm::lab::addressV4(Host::srv)},
          {"privateKey", keys.PrivateKey},
          {"publicKey", keys.PublicKey},
          {"serverPublicKey", server.publicKey()},
          {"allocatedIP", "10.8.0.2/24"},
          {"dns", {"10.8.0.1"}},
          {"mtu", 1380}}}};
    ASSERT_TRUE(client.send(connect.dump() + "\n"));
    const auto reply = replyTo(client, "1");
    EXPECT_EQ(reply["payload"].value("state", ""), "connected") << reply.dump() << "\n" << service.output();
    const auto ping = brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "10.8.0.1"});
    EXPECT_EQ(ping.exitCode, 0) << ping.output;
    EXPECT_TRUE(hasRoute("0.0.0.0/1", "dev", "brelmvpn0"));
    EXPECT_TRUE(hasRoute("128.0.0.0/1", "dev", "brelmvpn0"));
    EXPECT_TRUE(engineRunning());

    ASSERT_TRUE(client.send(R"({"id":"2","type":"request","method":"disconnect"})" "\n"));
    EXPECT_FALSE(replyTo(client, "2").is_null());
    EXPECT_FALSE(engineRunning());
    service.signal(SIGTERM);
    EXPECT_EQ(service.wait(), 0) << service.output();
  }
  EXPECT_EQ(SystemSnapshot::take(Host::cli), before);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(DirectAndCdn, WireGuardOverHttpsLab, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Cdn" : "Direct"; });

}  // namespace
}  // namespace brelmvpn::tunnel
