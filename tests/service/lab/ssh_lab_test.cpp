#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "internal/tun/tun_adapter.h"
#include "internal/tunnel/ssh_handler.h"
#include "lab_host.h"
#include "ssh_fronts.h"
#include "ssh_server.h"
#include "system_snapshot.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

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

class SSHTransportLab : public SSHLab, public ::testing::WithParamInterface<std::string> {};

TEST_P(SSHTransportLab, PingsCrossTheObfuscatedTransports) {
  testing::SshFronts fronts(DEVSERVER_BINARY, *m_server, GetParam());
  ASSERT_TRUE(fronts.ready());
  SSHConfig c = configFor(GetParam());
  c.OSSHEnabled = true;
  c.OSSHKeyword = testing::SshFronts::kKeyword;
  c.OSSHPort = testing::SshFronts::kOsshPort;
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

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
