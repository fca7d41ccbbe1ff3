#include "internal/tunnel/control_plane_registration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "control_plane_fixture.h"
#include "log_capture.h"
#include "test_certificates.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using testing::ControlPlaneFixture;
using Answer = ControlPlaneFixture::Answer;

const std::string kServerKey = "c2VydmVyLXB1YmxpYy1rZXktMzItYnl0ZXMtbG9uZyE=";

// Two control planes on loopback: `pinned` with a self-signed certificate for another name,
// `trusted` with one for 127.0.0.1 from an authority the test makes the system's roots.
class Registration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_authority = new testing::TestCertificates();
    s_caFile = std::filesystem::temp_directory_path() / ("brelm-test-ca-" + std::to_string(::getpid()) + ".pem");
    std::ofstream(s_caFile) << s_authority->authorityPem();
    ::setenv("SSL_CERT_FILE", s_caFile.c_str(), 1);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove(s_caFile);
    delete s_authority;
  }

  static inline testing::TestCertificates* s_authority = nullptr;
  static inline std::filesystem::path s_caFile;

  testing::TestCertificate m_selfSigned = testing::TestCertificates::selfSigned("other.name.test");
  ControlPlaneFixture m_pinned{m_selfSigned};
  ControlPlaneFixture m_trusted{s_authority->issueForIP("127.0.0.1")};
  ControlPlaneRegistration m_registration;
  testing::LogCapture m_log;

  core::Result<WireGuardPeer> registerWireGuard(const std::string& pin, const std::string& cdnHost,
                                                WireGuardKeyPair* made = nullptr) {
    return m_registration.registerWireGuardPeer("127.0.0.1", m_pinned.port(), "token-1", cdnHost, pin,
                                                [made](const WireGuardKeyPair& pair) {
                                                  if (made) *made = pair;
                                                });
  }
};

TEST_F(Registration, APinnedSelfSignedServerRegistersTheNewKey) {
  m_pinned.route("GET", "/wireguard/status", {200, R"({"publicKey":")" + kServerKey + R"(","peers":3})"});
  m_pinned.route("POST", "/wireguard/connect", {200, R"({"ip":"10.8.0.9"})"});
  WireGuardKeyPair pair;
  auto peer = registerWireGuard(m_selfSigned.spkiPin, "", &pair);
  ASSERT_TRUE(peer) << peer.error().message();
  EXPECT_EQ(peer->ServerPublicKey, kServerKey);
  EXPECT_EQ(peer->AllocatedIP, "10.8.0.9");
  ASSERT_EQ(pair.PublicKey.size(), 44u);
  const auto requests = m_pinned.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/wireguard/status");
  EXPECT_EQ(requests[0].authorization, "");
  EXPECT_EQ(requests[1].target, "/wireguard/connect");
  EXPECT_EQ(requests[1].authorization, "Bearer token-1");
  EXPECT_EQ(requests[1].contentType, "application/json");
  EXPECT_EQ(requests[1].body, R"({"publicKey":")" + pair.PublicKey + R"("})");
  EXPECT_TRUE(m_log.contains("WireGuard peer registered: server key=" + kServerKey.substr(0, 20) +
                             "..., allocated IP=10.8.0.9"));
  EXPECT_FALSE(m_log.contains("token-1"));
}

TEST_F(Registration, AWrongPinIsRefusedAndTheCDNBaseTried) {
  m_pinned.route("GET", "/wireguard/status", {200, R"({"publicKey":")" + kServerKey + R"("})"});
  m_trusted.route("GET", "/api/v2/connect/wireguard/status", {200, R"({"publicKey":")" + kServerKey + R"("})"});
  m_trusted.route("POST", "/api/v2/connect/wireguard/connect", {200, R"({"allocatedIP":"10.8.0.44"})"});
  const std::string wrongPin = testing::TestCertificates::selfSigned("x.test").spkiPin;
  auto peer = registerWireGuard(wrongPin, m_trusted.authority());
  ASSERT_TRUE(peer) << peer.error().message();
  EXPECT_EQ(peer->AllocatedIP, "10.8.0.44");
  EXPECT_TRUE(m_pinned.requests().empty());
  EXPECT_EQ(m_trusted.requests().size(), 2u);
  const std::string direct = "https://127.0.0.1:" + std::to_string(m_pinned.port());
  EXPECT_TRUE(m_log.contains("WG status failed (" + direct +
                             "): tls handshake: server cert SPKI does not match pinned fingerprint"));
  EXPECT_TRUE(m_log.contains("WG connect failed (" + direct + "): tls handshake"));
}

TEST_F(Registration, WithoutAPinTheChainAndTheAddressMustVerify) {
  const std::vector<std::pair<ControlPlaneFixture*, bool>> rows{{&m_pinned, false}, {&m_trusted, true}};
  for (const auto& [fixture, accepted] : rows) {
    fixture->route("POST", "/ssh/connect", {200, "{}"});
    ConnectConfig config;
    auto ssh = m_registration.registerSSHSession("127.0.0.1", fixture->port(), "token-1", config);
    EXPECT_EQ(ssh.ok(), accepted) << (ssh ? "" : ssh.error().message());
    if (!accepted) {
      EXPECT_NE(ssh.error().message().find("certificate verify failed"), std::string::npos) << ssh.error().message();
    }
  }
}

TEST_F(Registration, OnlyA2xxAnswerCounts) {
  const std::string body = R"({"error":"forbidden","publicKey":")" + kServerKey + R"("})";
  m_pinned.route("GET", "/wireguard/status", {403, body});
  auto peer = registerWireGuard(m_selfSigned.spkiPin, "");
  ASSERT_FALSE(peer);
  EXPECT_EQ(peer.error().message(), "failed to get WireGuard status: HTTP 403: " + body);

  m_pinned.route("GET", "/wireguard/status", {200, R"({"publicKey":")" + kServerKey + R"("})"});
  m_pinned.route("POST", "/wireguard/connect", {403, R"({"error":"forbidden"})"});
  peer = registerWireGuard(m_selfSigned.spkiPin, "");
  ASSERT_FALSE(peer);
  EXPECT_EQ(peer.error().message(), R"(failed to register WireGuard peer: HTTP 403: {"error":"forbidden"})");

  m_pinned.route("POST", "/ssh/connect", {401, R"({"error":"expired"})"});
  ConnectConfig config;
  config.CertSpkiSha256 = m_selfSigned.spkiPin;
  auto ssh = m_registration.registerSSHSession("127.0.0.1", m_pinned.port(), "token-1", config);
  ASSERT_FALSE(ssh);
  EXPECT_EQ(ssh.error().message(), R"(SSH connect returned HTTP 401: {"error":"expired"})");
}

TEST_F(Registration, AFailedAnswersBodyIsCutInTheError) {
  const std::string page(4096, 'x');
  m_pinned.route("GET", "/wireguard/status", {502, page});
  m_pinned.route("POST", "/ssh/connect", {502, page});
  const std::string cut = "HTTP 502: " + page.substr(0, 1024);
  auto peer = registerWireGuard(m_selfSigned.spkiPin, "");
  ASSERT_FALSE(peer);
  EXPECT_EQ(peer.error().message(), "failed to get WireGuard status: " + cut);
  ConnectConfig config;
  config.CertSpkiSha256 = m_selfSigned.spkiPin;
  auto ssh = m_registration.registerSSHSession("127.0.0.1", m_pinned.port(), "token-1", config);
  ASSERT_FALSE(ssh);
  EXPECT_EQ(ssh.error().message(), "SSH connect returned " + cut);
}

TEST_F(Registration, ASilentServerTimesOut) {
  m_pinned.route("GET", "/wireguard/status", {200, "", true});
  ControlPlaneRegistration quick(ControlClient(std::chrono::milliseconds(1500)));
  const auto start = std::chrono::steady_clock::now();
  auto peer = quick.registerWireGuardPeer("127.0.0.1", m_pinned.port(), "t", "", m_selfSigned.spkiPin, nullptr);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(peer);
  EXPECT_EQ(peer.error().message(), "failed to get WireGuard status: request timed out after 1500ms");
  EXPECT_GE(took, std::chrono::milliseconds(1500));
  EXPECT_LT(took, std::chrono::seconds(10));
}

TEST_F(Registration, WireGuardAnswersAndFallbacks) {
  struct Row {
    const char* name;
    Answer status;
    Answer connect;
    bool withCDN;
    std::string error;  // empty: success with `allocated`
    std::string allocated;
    bool keyPairMade;
  };
  const std::string ok = R"({"publicKey":")" + kServerKey + R"("})";
  const std::vector<Row> rows{
      {"ip", {200, ok}, {200, R"({"ip":"10.8.0.5","allocatedIP":"10.8.0.6"})"}, false, "", "10.8.0.5", true},
      {"empty ip", {200, ok}, {200, R"({"ip":""})"}, false, "", "", true},
      {"allocatedIP", {200, ok}, {200, R"({"allocatedIP":"10.8.0.6"})"}, false, "", "10.8.0.6", true},
      {"neither", {200, ok}, {200, "{}"}, false, "", "10.8.0.2", true},
      {"empty key", {200, R"({"publicKey":""})"}, {200, "{}"}, false, "server did not return a WireGuard public key",
       "", false},
      {"not json, no CDN", {200, "<html>"}, {200, "{}"}, false, "failed to get WireGuard status: answer from ", "",
       false},
      {"not json, then the CDN", {200, "<html>"}, {200, "{}"}, true, "", "10.8.0.2", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_pinned.route("GET", "/wireguard/status", row.status);
    m_pinned.route("POST", "/wireguard/connect", row.connect);
    m_trusted.route("GET", "/api/v2/connect/wireguard/status", {200, ok});
    m_trusted.route("POST", "/api/v2/connect/wireguard/connect", {503, "{}"});
    bool made = false;
    auto peer = m_registration.registerWireGuardPeer("127.0.0.1", m_pinned.port(), "t",
                                                     row.withCDN ? m_trusted.authority() : "", m_selfSigned.spkiPin,
                                                     [&](const WireGuardKeyPair&) { made = true; });
    EXPECT_EQ(made, row.keyPairMade);
    if (row.error.empty()) {
      ASSERT_TRUE(peer) << peer.error().message();
      EXPECT_EQ(peer->AllocatedIP, row.allocated);
    } else {
      ASSERT_FALSE(peer);
      EXPECT_EQ(peer.error().message().rfind(row.error, 0), 0u) << peer.error().message();
    }
  }
  // The CDN row asked the CDN base for the status, then registered at the direct base first.
  const auto cdn = m_trusted.requests();
  ASSERT_EQ(cdn.size(), 1u);
  EXPECT_EQ(cdn[0].target, "/api/v2/connect/wireguard/status");
}

TEST_F(Registration, SSHAnswersBecomeTheEngineSettings) {
  struct Row {
    const char* name;
    std::string answer;
    std::string sshTransport;
    SSHConfig expected;
  };
  SSHConfig base;
  base.ServerEndpoint = "127.0.0.1";
  base.Port = 2222;
  base.OSSHPort = 2223;
  base.AuthToken = "token-1";
  base.Transport = "ssh";
  base.OSSHEnabled = true;
  base.OSSHKeyword = "from-config";
  base.AllocatedIP = "10.12.0.2/32";
  base.DNS = {"1.1.1.1"};
  base.MTU = 1400;
  base.CdnPath = "/ws";
  auto with = [&](auto change) {
    SSHConfig c = base;
    change(c);
    return c;
  };
  const std::vector<Row> rows{
      {"defaults", "{}", "", base},
      {"fraction cut", R"({"port":22.9})", "", with([](SSHConfig& c) { c.Port = 22; })},
      {"port as text", R"({"port":"22"})", "", base},
      {"answer transport", R"({"transport":"ossh_ws"})", "", with([](SSHConfig& c) { c.Transport = "ossh_ws"; })},
      {"configured transport wins", R"({"transport":"ossh_ws"})", "ossh",
       with([](SSHConfig& c) { c.Transport = "ossh"; })},
      {"dns strings only", R"({"dns":[1,"9.9.9.9"]})", "", with([](SSHConfig& c) { c.DNS = {"9.9.9.9"}; })},
      {"dns without strings", R"({"dns":[1,2]})", "", base},
      {"everything",
       R"({"port":2200,"osshPort":2201,"osshEnabled":false,"osshKeyword":"kw","allocatedIp":"10.12.0.7/24","mtu":1300,"hostKeyFingerprint":"SHA256:abc"})",
       "", with([](SSHConfig& c) {
         c.Port = 2200;
         c.OSSHPort = 2201;
         c.OSSHEnabled = false;
         c.OSSHKeyword = "kw";
         c.AllocatedIP = "10.12.0.7/24";
         c.MTU = 1300;
         c.HostKeyFingerprint = "SHA256:abc";
       })},
      {"empty texts keep defaults", R"({"osshKeyword":"","allocatedIp":"","transport":""})", "", base},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_pinned.route("POST", "/ssh/connect", {200, row.answer});
    ConnectConfig config;
    config.CertSpkiSha256 = m_selfSigned.spkiPin;
    config.OSSHEnabled = true;
    config.OSSHKeyword = "from-config";
    config.DNS = {"1.1.1.1"};
    config.CdnPath = "/ws";
    config.SSHTransport = row.sshTransport;
    auto ssh = m_registration.registerSSHSession("127.0.0.1", m_pinned.port(), "token-1", config);
    ASSERT_TRUE(ssh) << ssh.error().message();
    EXPECT_EQ(*ssh, row.expected);
  }
  EXPECT_EQ(m_pinned.requests().back().body, "{}");
  EXPECT_EQ(m_pinned.requests().back().authorization, "Bearer token-1");
}

TEST_F(Registration, AnSSHFailureAtTheDirectBaseMovesToTheCDN) {
  m_trusted.route("POST", "/api/v2/connect/ssh/connect", {200, R"({"port":2022})"});
  ConnectConfig config;
  config.CdnHost = m_trusted.authority();
  config.CertSpkiSha256 = testing::TestCertificates::selfSigned("x.test").spkiPin;
  auto ssh = m_registration.registerSSHSession("127.0.0.1", m_pinned.port(), "token-1", config);
  ASSERT_TRUE(ssh) << ssh.error().message();
  EXPECT_EQ(ssh->Port, 2022);
  EXPECT_EQ(ssh->CdnHost, m_trusted.authority());
  EXPECT_TRUE(m_log.contains("SSH: Registering session at https://" + m_trusted.authority() +
                             "/api/v2/connect/ssh/connect"));

  // The only base refusing: its failure, named with the base.
  config.CdnHost.clear();
  ssh = m_registration.registerSSHSession("127.0.0.1", m_pinned.port(), "token-1", config);
  ASSERT_FALSE(ssh);
  EXPECT_EQ(ssh.error().message().rfind("SSH connect request failed (https://127.0.0.1:" +
                                            std::to_string(m_pinned.port()) + "): tls handshake",
                                        0),
            0u)
      << ssh.error().message();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
