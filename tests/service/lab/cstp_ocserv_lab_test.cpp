#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "internal/tunnel/brelm_connect_handler.h"
#include "lab_host.h"
#include "recording_device.h"
#include "test_certificates.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using brelm::lab::Host;
namespace fs = std::filesystem;

constexpr int kPort = 8447;
constexpr const char* kUser = "labuser";
constexpr const char* kPassword = "lab-password";

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Debian's ocserv in lab-srv with its own configuration, a self-signed certificate and a
// password file holding one test user (the machine's accounts are never asked). It runs in the
// foreground as the lab's child; a test that aborts leaves it to the lab's cleanup, which ends
// every process in the namespaces.
class OcservServer {
 public:
  OcservServer() {
    char tmpl[] = "/tmp/brelm-ocserv-XXXXXX";
    m_dir = ::mkdtemp(tmpl);
    const auto cert = testing::TestCertificates::selfSigned("ocserv.lab.test");
    m_pin = cert.spkiPin;
    writeFile(m_dir / "server.pem", cert.certPem);
    writeFile(m_dir / "server.key", cert.keyPem);
    fs::permissions(m_dir / "server.key", fs::perms::owner_read | fs::perms::owner_write);
    const auto passwd = m_dir / "passwd";
    // ocpasswd asks twice on standard input; the password never appears in an argument list.
    brelm::lab::run(
        Host::srv,
        {"bash", "-c", std::string("printf '%s\\n%s\\n' \"$0\" \"$0\" | ocpasswd -c ") + passwd.string() + " " + kUser,
         kPassword});
    const std::string srv = brelm::lab::addressV4(Host::srv);
    writeFile(m_dir / "ocserv.conf",
              "auth = \"plain[passwd=" + passwd.string() +
                  "]\"\n"
                  "listen-host = " +
                  srv +
                  "\n"
                  "tcp-port = " +
                  std::to_string(kPort) +
                  "\n"
                  // No DTLS: only the TLS channel is under test.
                  "server-cert = " +
                  (m_dir / "server.pem").string() +
                  "\n"
                  "server-key = " +
                  (m_dir / "server.key").string() +
                  "\n"
                  "socket-file = " +
                  (m_dir / "ocserv.sock").string() +
                  "\n"
                  "pid-file = " +
                  (m_dir / "ocserv.pid").string() +
                  "\n"
                  // Workers keep root so they can read the files above in this private folder.
                  "run-as-user = root\nrun-as-group = root\nisolate-workers = false\nuse-occtl = false\n"
                  "max-clients = 4\nmax-same-clients = 4\nauth-timeout = 60\ncookie-timeout = 300\n"
                  "keepalive = 3600\ndpd = 25\nmobile-dpd = 1800\ntry-mtu-discovery = false\n"
                  "rekey-time = 172800\nrekey-method = ssl\ndeny-roaming = false\nping-leases = false\n"
                  "cisco-client-compat = true\n"
                  "device = brelmoc\npredictable-ips = true\n"
                  "ipv4-network = 10.11.0.0\nipv4-netmask = 255.255.255.0\ndns = 10.11.0.1\nmtu = 1380\n");
    m_process = std::make_unique<brelm::lab::BackgroundProcess>(
        Host::srv, std::vector<std::string>{"ocserv", "--foreground", "--config", (m_dir / "ocserv.conf").string()});
    for (int i = 0; i < 500 && !brelm::lab::acceptsTcp(Host::cli, srv, kPort); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~OcservServer() {
    m_process->stop(5000);
    fs::remove_all(m_dir);
  }
  const std::string& pin() const { return m_pin; }

  // The webvpn cookie that `openconnect --authenticate` gets for the test user from lab-cli.
  std::string cookie() const {
    const auto out = brelm::lab::run(
        Host::cli, {"bash", "-c",
                    "printf '%s\\n' \"$0\" | openconnect --authenticate --non-inter --user " + std::string(kUser) +
                        " --passwd-on-stdin --servercert pin-sha256:" + m_pin + " " + brelm::lab::addressV4(Host::srv) +
                        ":" + std::to_string(kPort) + " 2>/dev/null",
                    kPassword});
    std::smatch match;
    if (out.exitCode != 0 || !std::regex_search(out.output, match, std::regex("webvpn=([^';]+)"))) return {};
    return match[1];
  }

 private:
  fs::path m_dir;
  std::string m_pin;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

BrelmConnectConfig configFor(const OcservServer& server, const std::string& cookie) {
  BrelmConnectConfig c;
  c.ServerEndpoint = brelm::lab::addressV4(Host::srv);
  c.CstpPort = kPort;
  c.Password = cookie;
  c.CertSpkiSha256 = server.pin();
  c.AllocatedIP = "10.7.0.9/24";  // the server's own address must win
  c.DNS = {"192.0.2.53"};
  return c;
}

// ocserv speaks the public frame layout, so only the handshake and what its answer announces are
// checked here; the data path is the development backend's (service_brelm_connect_lab_test).
TEST(CSTPAgainstOcserv, TheHandshakeWithAnOpenconnectCookieSetsTheServersAddressDNSAndMTU) {
  brelm::lab::requireLabNamespace();
  OcservServer server;
  const std::string cookie = server.cookie();
  ASSERT_FALSE(cookie.empty()) << "openconnect --authenticate gave no webvpn cookie";

  testing::DeviceLog log;
  testing::RecordingDevice device(log);
  BrelmConnectHandler handler(device, nullptr);
  handler.SetOnDisconnect([](const core::Error&) {});
  auto started = handler.Start(configFor(server, cookie));
  ASSERT_TRUE(started) << started.error().message();

  const std::string ip = handler.GetTunnelIP();
  EXPECT_TRUE(std::regex_match(ip, std::regex(R"(10\.11\.0\.\d+)"))) << ip;
  EXPECT_EQ(handler.tunnelDNS(), std::vector<std::string>{"10.11.0.1"});
  // ocserv announces its base MTU less the TLS overhead.
  EXPECT_EQ(handler.tunnelMTU(), 1352);
  EXPECT_EQ(log.take(), (std::vector<std::string>{
                            "StartSession", "Up", "SetIPAddress " + ip + "/32", "SetDNS 10.11.0.1", "SetMTU 1352",
                            "AddRoute 10.250.0.1/32 via 192.0.2.1 metric 1", "SetDefaultRoute "}));
  handler.Stop();
}

TEST(CSTPAgainstOcserv, ACookieOcservNeverIssuedIsRefusedBeforeTheDeviceIsTouched) {
  brelm::lab::requireLabNamespace();
  OcservServer server;
  testing::DeviceLog log;
  testing::RecordingDevice device(log);
  BrelmConnectHandler handler(device, nullptr);
  auto started = handler.Start(configFor(server, "AOBPhDvyeWMSqqBlWRYgL/lc2ToR+Vi6g963hTwpsMw="));
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().message().rfind("CSTP handshake failed: CSTP handshake failed with status 401", 0), 0u)
      << started.error().message();
  EXPECT_TRUE(log.take().empty());
  handler.Stop();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
