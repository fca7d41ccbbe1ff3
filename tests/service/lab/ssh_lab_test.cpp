#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <openssl/pem.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "internal/mimicry/tls_config.h"
#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/ssh_handler.h"
#include "child_process.h"
#include "lab_host.h"
#include "ssh_server.h"
#include "system_snapshot.h"
#include "unix_client.h"

namespace brelmvpn::tunnel {
namespace {

using brelm::lab::Host;
using brelm::lab::SystemSnapshot;
namespace fs = std::filesystem;

constexpr const char* kToken = "lab-access-token";

class SSHLab : public ::testing::Test {
 protected:
  void SetUp() override {
    brelm::lab::requireLabNamespace();
    m_before = SystemSnapshot::take(Host::cli);
    char tmpl[] = "/tmp/brelm-ssh-state-XXXXXX";
    m_stateDir = ::mkdtemp(tmpl);
    tun::TUNOptions options;
    options.stateDir = m_stateDir;
    auto made = tun::NewTUNAdapter(tun::TUNAdapter::kDefaultName, m_runner, options);
    ASSERT_TRUE(made) << made.error().message();
    m_adapter = std::move(*made);
    m_server = std::make_unique<testing::SshServer>(SSH_TUNNEL_PEER, kToken, 2222);
  }
  void TearDown() override {
    if (m_adapter) m_adapter->Close();
    m_server.reset();
    EXPECT_EQ(SystemSnapshot::take(Host::cli), m_before);
    fs::remove_all(m_stateDir);
  }

  SSHConfig configFor(const std::string& transport) const {
    SSHConfig c;
    c.ServerEndpoint = brelm::lab::addressV4(Host::srv);
    c.Port = m_server->port();
    c.AuthToken = kToken;
    c.Transport = transport;
    c.AllocatedIP = "10.12.0.2/24";
    c.DNS = {"10.12.0.1"};
    c.MTU = 1380;
    c.HostKeyFingerprint = m_server->fingerprint();
    return c;
  }

  core::CommandRunner m_runner;
  SystemSnapshot m_before;
  std::string m_stateDir;
  std::unique_ptr<tun::TUNAdapter> m_adapter;
  std::unique_ptr<testing::SshServer> m_server;
};

TEST_F(SSHLab, PingsCrossThePlainTransportAndStopEndsTheSession) {
  SSHHandler handler(*m_adapter);
  auto started = handler.Start(configFor("ssh"));
  ASSERT_TRUE(started) << started.error().message() << "\n" << m_server->log();
  const auto ping = brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "-I", "brelmvpn0", "10.12.0.1"});
  EXPECT_EQ(ping.exitCode, 0) << ping.output << "\n" << m_server->log();
  const auto counts = handler.GetStatistics();
  EXPECT_GE(counts.bytesSent, 3 * 84);
  EXPECT_GE(counts.bytesReceived, 3 * 84);
  handler.Stop();
  handler.Stop();
}

struct FingerprintCase {
  const char* name;
  std::string fingerprint;  // "=" stands for the server's own
  bool connects;
};

class SSHFingerprintLab : public SSHLab, public ::testing::WithParamInterface<FingerprintCase> {};

TEST_P(SSHFingerprintLab, OnlyTheServersOwnFingerprintConnects) {
  SSHConfig c = configFor("ssh");
  if (GetParam().fingerprint != "=") c.HostKeyFingerprint = GetParam().fingerprint;
  SSHHandler handler(*m_adapter);
  auto started = handler.Start(c);
  if (GetParam().connects) {
    EXPECT_TRUE(started) << started.error().message();
  } else {
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().message().rfind("SSH handshake failed: ", 0), 0u) << started.error().message();
  }
  handler.Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SSHFingerprintLab,
    ::testing::Values(FingerprintCase{"Own", "=", true},
                      FingerprintCase{"Other", "SHA256:47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU", false},
                      FingerprintCase{"Empty", "", false}),
    [](const auto& c) { return std::string(c.param.name); });

constexpr const char* kKeyword = "lab obfuscation keyword";

bool waitForPort(const std::string& host, int port) {
  const std::string probe = "exec 3<>/dev/tcp/" + host + "/" + std::to_string(port);
  for (int i = 0; i < 500; ++i) {
    if (brelm::lab::run(Host::cli, {"bash", "-c", probe}).exitCode == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The VPN server's side in front of sshd, in lab-srv: the development backend as the control plane
// (POST /ssh/connect on 8443) and the obfuscated SSH front on 2223, and websockify on 443 carrying
// WebSocket messages to that front.
class SshFronts {
 public:
  SshFronts(const testing::SshServer& sshd, const std::string& transport) {
    char tmpl[] = "/tmp/brelm-ssh-fronts-XXXXXX";
    m_dir = ::mkdtemp(tmpl);
    const std::string srv = brelm::lab::addressV4(Host::srv);
    const nlohmann::json session = {{"port", sshd.port()},       {"osshPort", 2223},
                                    {"osshEnabled", true},       {"osshKeyword", kKeyword},
                                    {"transport", transport},    {"allocatedIp", "10.12.0.2/24"},
                                    {"mtu", 1380},               {"dns", {"10.12.0.1"}},
                                    {"hostKeyFingerprint", sshd.fingerprint()}};
    std::ofstream(m_dir + "/session.json") << session.dump();
    m_devserver = std::make_unique<brelm::lab::BackgroundProcess>(
        Host::srv,
        std::vector<std::string>{DEVSERVER_BINARY, "--listen", srv + ":18080", "--state-dir", m_dir + "/state",
                                 "--tunnel-listen", srv + ":8443", "--tunnel-ssh-session", m_dir + "/session.json",
                                 "--ossh-listen", srv + ":2223", "--ossh-origin", srv + ":" + std::to_string(sshd.port()),
                                 "--ossh-keyword", kKeyword});
    m_ready = waitForPort(srv, 8443) && waitForPort(srv, 2223);
    const std::string tls = m_dir + "/state/tls/";
    if (FILE* f = std::fopen((tls + "server.pem").c_str(), "r")) {
      X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
      std::fclose(f);
      m_pin = mimicry::TLSConfig::spkiSha256(cert);
      X509_free(cert);
    }
    m_websockify = std::make_unique<brelm::lab::BackgroundProcess>(
        Host::srv, std::vector<std::string>{"websockify", "--cert", tls + "server.pem", "--key", tls + "server.key",
                                            "--ssl-only", srv + ":443", srv + ":2223"});
    m_ready = m_ready && waitForPort(srv, 443);
  }
  ~SshFronts() {
    m_websockify->stop();
    m_devserver->stop();
    fs::remove_all(m_dir);
  }
  bool ready() const { return m_ready && !m_pin.empty(); }
  const std::string& pin() const { return m_pin; }
  // The lab CA stands in for the system roots that the WebSocket's TLS checks.
  std::string caFile() const { return m_dir + "/state/tls/ca.pem"; }

 private:
  std::string m_dir;
  std::string m_pin;
  bool m_ready = false;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_devserver;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_websockify;
};

// The reply to request `id`, skipping the events before it.
nlohmann::json replyTo(testing::UnixClient& client, const std::string& id) {
  for (int i = 0; i < 50; ++i) {
    auto line = client.readLine(60000);
    if (!line) break;
    auto message = nlohmann::json::parse(*line, nullptr, false);
    if (message.value("id", "") == id) return message;
  }
  return {};
}

class SSHTransportLab : public SSHLab, public ::testing::WithParamInterface<std::string> {};

TEST_P(SSHTransportLab, PingsCrossTheObfuscatedTransports) {
  SshFronts fronts(*m_server, GetParam());
  ASSERT_TRUE(fronts.ready());
  SSHConfig c = configFor(GetParam());
  c.OSSHEnabled = true;
  c.OSSHKeyword = kKeyword;
  c.OSSHPort = 2223;
  ::setenv("SSL_CERT_FILE", fronts.caFile().c_str(), 1);
  SSHHandler handler(*m_adapter);
  auto started = handler.Start(c);
  ::unsetenv("SSL_CERT_FILE");
  ASSERT_TRUE(started) << started.error().message() << "\n" << m_server->log();
  const auto ping =
      brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "-I", "brelmvpn0", "10.12.0.1"});
  EXPECT_EQ(ping.exitCode, 0) << ping.output;
  EXPECT_GE(handler.GetStatistics().bytesReceived, 3 * 84);
  handler.Stop();
}

INSTANTIATE_TEST_SUITE_P(Obfuscated, SSHTransportLab, ::testing::Values("ossh", "ossh_ws"),
                         [](const auto& c) { return c.param; });

class SSHServiceLab : public ::testing::TestWithParam<std::string> {};

TEST_P(SSHServiceLab, AConnectRequestRegistersLogsInAndCarriesPings) {
  brelm::lab::requireLabNamespace();
  const SystemSnapshot before = SystemSnapshot::take(Host::cli);
  char tmpl[] = "/tmp/brelm-ssh-service-XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  const fs::path socket = dir / "brelmvpn.sock";
  {
    testing::SshServer sshd(SSH_TUNNEL_PEER, kToken, 2222);
    SshFronts fronts(sshd, "ssh");
    ASSERT_TRUE(fronts.ready());
    testing::ChildProcess service({SERVICE_BINARY, "-debug", "-socket", socket.string()},
                                  {{"BRELMVPN_TEST_ROOT", (dir / "root").string()}, {"SSL_CERT_FILE", fronts.caFile()}});
    // The socket's file appears at bind, a moment before the service listens on it.
    auto connected = std::make_unique<testing::UnixClient>(socket.string());
    for (int i = 0; i < 500 && !connected->connected(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      connected = std::make_unique<testing::UnixClient>(socket.string());
    }
    testing::UnixClient& client = *connected;
    ASSERT_TRUE(client.connected()) << service.output();
    const nlohmann::json connect = {{"id", "1"},
                                    {"type", "request"},
                                    {"method", "connect"},
                                    {"payload",
                                     {{"protocol", "ssh"},
                                      {"serverAddress", brelm::lab::addressV4(Host::srv)},
                                      {"httpsPort", 8443},
                                      {"accessToken", kToken},
                                      {"certSpkiSha256", fronts.pin()},
                                      {"sshTransport", GetParam()}}}};
    ASSERT_TRUE(client.send(connect.dump() + "\n"));
    const auto reply = replyTo(client, "1");
    ASSERT_TRUE(reply.is_object()) << service.output();
    EXPECT_EQ(reply["payload"].value("state", ""), "connected") << reply.dump() << "\n"
                                                                << service.output() << "\n"
                                                                << sshd.log();
    const auto ping =
        brelm::lab::run(Host::cli, {"ping", "-c", "3", "-i", "0.2", "-W", "2", "-I", "brelmvpn0", "10.12.0.1"});
    EXPECT_EQ(ping.exitCode, 0) << ping.output;
    ASSERT_TRUE(client.send(R"({"id":"2","type":"request","method":"disconnect"})" "\n"));
    EXPECT_FALSE(replyTo(client, "2").is_null());
    service.signal(SIGTERM);
    EXPECT_EQ(service.wait(), 0) << service.output();
  }
  EXPECT_EQ(SystemSnapshot::take(Host::cli), before);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Transports, SSHServiceLab, ::testing::Values("ssh", "ossh", "ossh_ws"),
                         [](const auto& c) { return c.param; });

}  // namespace
}  // namespace brelmvpn::tunnel
