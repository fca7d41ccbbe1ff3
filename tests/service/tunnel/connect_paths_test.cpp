// The per-protocol connect paths, with scripted engines from the factory, a recording device
// and, where a path registers, a control plane on loopback.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "control_plane_fixture.h"
#include "internal/tunnel/vpn_manager.h"
#include "log_capture.h"
#include "recording_device.h"
#include "scripted_engines.h"
#include "test_certificates.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using Calls = std::vector<std::string>;

class ConnectPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    m_manager = std::make_unique<VPNManager>(
        m_engines.factory(),
        [this](tun::PacketFormat format) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
          ++m_devices.made;
          if (format == tun::PacketFormat::packetInformation) ++m_devices.madeWithPacketInformation;
          if (format == tun::PacketFormat::virtioNetHeader) ++m_devices.madeWithVirtioNetHeader;
          return std::unique_ptr<tun::NetworkDevice>(std::make_unique<testing::RecordingDevice>(m_devices));
        },
        VPNManagerOptions{});
  }

  ConnectConfig config(const std::string& protocol) {
    ConnectConfig c;
    c.Protocol = protocol;
    c.ServerAddress = "127.0.0.1:443";
    c.HttpsPort = m_server.port();
    c.CertSpkiSha256 = m_certificate.spkiPin;
    c.AccessToken = "token-1";
    c.RefreshToken = "refresh-1";
    c.MTU = 1420;
    return c;
  }
  std::string error(const ConnectConfig& c) {
    auto result = m_manager->Connect(c);
    return result ? std::string() : result.error().message();
  }

  testing::TestCertificate m_certificate = testing::TestCertificates::selfSigned("vpn.other.test");
  testing::ControlPlaneFixture m_server{m_certificate};
  testing::ScriptedEngines m_engines;
  testing::DeviceLog m_devices;
  testing::LogCapture m_log;
  std::unique_ptr<VPNManager> m_manager;
};

TEST_F(ConnectPaths, WireGuardWithKeysRegistersNothingAndDialsPort51820) {
  ConnectConfig c = config("wireguard");
  c.PrivateKey = "cHJpdmF0ZQ==";
  c.ServerPublicKey = "c2VydmVy";
  c.AllocatedIP = "10.8.0.3/32";
  c.DNS = {"10.8.0.1"};
  ASSERT_EQ(error(c), "");
  EXPECT_TRUE(m_server.requests().empty());
  const auto made = m_engines.made();
  EXPECT_TRUE(made.https.empty());
  ASSERT_EQ(made.wireGuard.size(), 1u);
  EXPECT_EQ(made.tunnelsGiven.at(0), nullptr);
  EXPECT_NE(made.adaptersGiven.at(0), nullptr);
  EXPECT_EQ(m_devices.madeWithPacketInformation, 1);
  WireGuardConfig expected{"cHJpdmF0ZQ==", "", "c2VydmVy", "127.0.0.1:51820", "10.8.0.3/32", {"10.8.0.1"}, 1420};
  EXPECT_EQ(made.wireGuard[0]->config, expected);
  EXPECT_EQ(m_manager->GetStatus().State, "connected");
}

TEST_F(ConnectPaths, WireGuardRegistersThenRunsOverTheHttpsTunnel) {
  m_server.route("GET", "/wireguard/status", {200, R"({"publicKey":"abc"})"});
  m_server.route("POST", "/wireguard/connect", {200, R"({"ip":"10.8.0.9/32"})"});
  ConnectConfig c = config("wireguard");
  c.UseHttpsTunnel = true;
  c.MimicryProfile = "chrome";
  c.CdnPath = "/t";
  ASSERT_EQ(error(c), "");
  const auto made = m_engines.made();
  ASSERT_EQ(made.https.size(), 1u);
  ASSERT_EQ(made.wireGuard.size(), 1u);
  EXPECT_EQ(made.tunnelsGiven.at(0), made.https[0]);
  const WireGuardConfig& wg = made.wireGuard[0]->config;
  EXPECT_EQ(wg.ServerPublicKey, "abc");
  EXPECT_EQ(wg.ServerEndpoint, "127.0.0.1:51820");
  EXPECT_EQ(wg.AllocatedIP, "10.8.0.9/32");
  EXPECT_EQ(m_server.requests().at(1).body, R"({"publicKey":")" + wg.PublicKey + R"("})");
  EXPECT_EQ(wg.PrivateKey.size(), 44u);

  HttpsTunnelConfig tunnel;
  tunnel.ServerAddress = "127.0.0.1";
  tunnel.ServerPort = m_server.port();
  tunnel.AuthToken = "token-1";
  tunnel.RefreshToken = "refresh-1";
  tunnel.MimicryProfile = "chrome";
  tunnel.InnerProtocol = "wireguard";
  tunnel.ClientPublicKey = wg.PublicKey;
  tunnel.AllocatedIP = "10.8.0.9/32";
  tunnel.CdnPath = "/t";
  tunnel.CertSpkiSha256 = m_certificate.spkiPin;
  EXPECT_EQ(made.https[0]->config, tunnel);
  // A server key shorter than 8 characters is logged whole.
  EXPECT_TRUE(m_log.contains("WireGuard peer registered: server key=abc..., allocated IP=10.8.0.9/32"));
  EXPECT_TRUE(m_log.contains("HTTPS tunnel established for WireGuard"));
  EXPECT_EQ(m_manager->GetStatus().AssignedIP, "10.8.0.9/32");
}

TEST_F(ConnectPaths, WireGuardFailuresNameTheirStep) {
  struct Row {
    const char* name;
    std::function<void(testing::ScriptedEngines&, ConnectConfig&)> arrange;
    std::string error;
  };
  const std::vector<Row> rows{
      {"registration", [](testing::ScriptedEngines&, ConnectConfig&) {},
       "WireGuard peer registration failed: failed to get WireGuard status: HTTP 404: {\"error\":\"not found\"}"},
      {"tunnel missing",
       [](testing::ScriptedEngines& e, ConnectConfig& c) {
         e.httpsAvailable = false;
         c.PrivateKey = c.ServerPublicKey = "k";
         c.UseHttpsTunnel = true;
       },
       "HTTPS tunnel failed: no HTTPS tunnel engine in this build"},
      {"tunnel refused",
       [](testing::ScriptedEngines& e, ConnectConfig& c) {
         e.httpsAvailable = true;
         e.https.failStart = "HTTP upgrade failed: 403";
         c.PrivateKey = c.ServerPublicKey = "k";
         c.UseHttpsTunnel = true;
       },
       "HTTPS tunnel failed: HTTP upgrade failed: 403"},
      {"handshake",
       [](testing::ScriptedEngines& e, ConnectConfig& c) {
         e.wireGuard.failStart = "handshake did not complete";
         c.PrivateKey = c.ServerPublicKey = "k";
       },
       "WireGuard start failed: handshake did not complete"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConnectConfig c = config("wireguard");
    row.arrange(m_engines, c);
    EXPECT_EQ(error(c), row.error);
    EXPECT_EQ(m_manager->GetStatus().State, "disconnected");
  }
  for (const auto& engine : m_engines.made().https) EXPECT_GE(engine->stops, 1);
}

TEST_F(ConnectPaths, VLESSConfiguresTheDeviceAndStartsTheClient) {
  struct Row {
    std::int64_t serverPort;
    std::int64_t mtu;
    std::int64_t dialled;
    int mtuSet;
  };
  bool first = true;
  for (const Row& row : {Row{8443, 0, 2096, 1420}, Row{0, 1300, 2096, 1300}, Row{443, 1420, 443, 1420}}) {
    SCOPED_TRACE(row.serverPort);
    ConnectConfig c = config("vless");
    c.ServerAddress = "203.0.113.9:8443";
    c.Transport = "plain_tcp";
    c.UUID = "8f4f5b7e-0000-4000-8000-000000000001";
    c.ServerPort = row.serverPort;
    c.MTU = row.mtu;
    c.DNS = {"10.8.0.1"};
    ASSERT_EQ(error(c), "");
    Calls calls{
        "SetIPAddress 10.8.0.2/24", "SetMTU " + std::to_string(row.mtuSet),           "Up",
        "SetDNS 10.8.0.1",          "AddRoute 203.0.113.9/32 via 192.0.2.1 metric 1", "SetDefaultRoute 10.8.0.1"};
    // The device made at start carries plain packets; VLESS gets one with the virtio-net header.
    if (std::exchange(first, false)) calls.insert(calls.begin(), "Close");
    EXPECT_EQ(m_devices.take(), calls);
    BrelmVlessConfig expected;
    expected.ServerAddress = "203.0.113.9";
    expected.ServerPort = row.dialled;
    expected.UUID = c.UUID;
    expected.TunFD = 7;
    expected.TunMTU = row.mtuSet;
    expected.CertSpkiSha256 = c.CertSpkiSha256;
    EXPECT_EQ(m_engines.made().vless.back()->config, expected);
    EXPECT_TRUE(
        m_log.contains("VLESS plain TCP connected via BrelmVless to 203.0.113.9:" + std::to_string(row.dialled)));
    ASSERT_TRUE(m_manager->Disconnect());
    EXPECT_EQ(m_engines.made().vless.back()->stops, 1);
    m_devices.take();
  }
  EXPECT_EQ(m_devices.madeWithVirtioNetHeader, 3);
  EXPECT_EQ(m_devices.madeWithPacketInformation, 0);
}

// Every transport takes the plain-TCP road through the device; the record carries its own
// settings and the address the bypass route covers.
TEST_F(ConnectPaths, VLESSOverEveryTransportTakesTheSameRoadWithItsOwnSettings) {
  struct Row {
    const char* transport;
    std::function<void(ConnectConfig&)> settings;
    std::function<void(BrelmVlessConfig&)> expect;
    const char* road;
  };
  const std::vector<Row> rows{
      {"tcp",
       [](ConnectConfig& c) {
         c.RealityEnabled = true;
         c.RealityPublicKey = "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0A";
         c.RealitySNI = "www.apple.com";
         c.RealityShortID = "ab12";
         c.Flow = "xtls-rprx-vision";
       },
       [](BrelmVlessConfig& v) {
         v.RealityEnabled = true;
         v.RealityPublicKey = "Gq1TjmDoQxAd3d6dS0mE4rWxbm5c7hFJ5Zt9Jr2Lz0A";
         v.RealitySNI = "www.apple.com";
         v.RealityShortID = "ab12";
         v.Flow = "xtls-rprx-vision";
       },
       "REALITY + Vision"},
      {"ws", [](ConnectConfig& c) { c.WSPath = "/vless-ws"; },
       [](BrelmVlessConfig& v) {
         v.Transport = "ws";
         v.WSPath = "/vless-ws";
       },
       "WebSocket over TLS"},
      {"grpc", [](ConnectConfig& c) { c.GRPCServiceName = "vless-grpc"; },
       [](BrelmVlessConfig& v) {
         v.Transport = "grpc";
         v.GRPCServiceName = "vless-grpc";
       },
       "gRPC over TLS"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.transport);
    ConnectConfig c = config("vless");
    c.ServerAddress = "203.0.113.9";
    c.ServerPort = 443;
    c.Transport = row.transport;
    c.UUID = "8f4f5b7e-0000-4000-8000-000000000001";
    c.CertSpkiSha256.clear();
    row.settings(c);
    ASSERT_EQ(error(c), "");
    const Calls calls = m_devices.take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AddRoute 203.0.113.9/32 via 192.0.2.1 metric 1"), calls.end());
    EXPECT_EQ(calls.back(), "SetDefaultRoute 10.8.0.1");
    BrelmVlessConfig expected;
    expected.ServerAddress = "203.0.113.9";
    expected.ServerPort = 443;
    expected.UUID = c.UUID;
    expected.TunFD = 7;
    expected.TunMTU = 1420;
    row.expect(expected);
    EXPECT_EQ(m_engines.made().vless.back()->config, expected);
    EXPECT_TRUE(m_log.contains(std::string("VLESS ") + row.road + " connected via BrelmVless to 203.0.113.9:443"));
    ASSERT_TRUE(m_manager->Disconnect());
    m_devices.take();
  }
}

TEST_F(ConnectPaths, VLESSFailuresRollTheDeviceBack) {
  struct Row {
    const char* name;
    std::string transport;
    std::string uuid;
    std::string server;
    std::string failing;
    std::string error;
    bool deviceUsed;
  };
  const std::string uuid = "8f4f5b7e-0000-4000-8000-000000000001";
  const std::vector<Row> rows{
      {"transport", "h2", uuid, "203.0.113.9", "",
       "VLESS transport \"h2\" is not supported by the Linux desktop service (it carries plain_tcp, tcp, ws, grpc "
       "and cdn_ws) — choose another transport, WireGuard, or Auto",
       false},
      // A quote or a line break in the transport is escaped, not written raw into the reply.
      {"quoted transport", "a\"b\nc\\", uuid, "203.0.113.9", "",
       "unknown VLESS transport \"a\\\"b\\nc\\\\\" (the service carries plain_tcp, tcp, ws, grpc and cdn_ws) — "
       "choose another transport, WireGuard, or Auto",
       false},
      {"no uuid", "plain_tcp", "", "203.0.113.9", "", "VLESS requires a UUID (control plane must supply it)", false},
      {"address", "plain_tcp", uuid, "203.0.113.9", "SetIPAddress 10.8.0.2/24", "failed to set TUN IP: boom", true},
      {"mtu", "plain_tcp", uuid, "203.0.113.9", "SetMTU 1420", "failed to set TUN MTU: boom", true},
      {"up", "plain_tcp", uuid, "203.0.113.9", "Up", "failed to bring TUN up: boom", true},
      {"bypass", "plain_tcp", uuid, "203.0.113.9", "AddRoute 203.0.113.9/32 via 192.0.2.1 metric 1",
       "failed to add server bypass route 203.0.113.9 via 192.0.2.1: boom", true},
      {"ipv6 server", "plain_tcp", uuid, "[2001:db8::9]:443", "",
       "failed to add server bypass route: server address 2001:db8::9 is not an IPv4 address", true},
      {"default route", "plain_tcp", uuid, "203.0.113.9", "SetDefaultRoute 10.8.0.1",
       "failed to set default route: boom", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_devices.failing = row.failing;
    ConnectConfig c = config("vless");
    c.ServerAddress = row.server;
    c.Transport = row.transport;
    c.UUID = row.uuid;
    const int madeBefore = m_devices.made;
    EXPECT_EQ(error(c), row.error);
    const Calls calls = m_devices.take();
    // Rolled back by the path, then the failed connect's own teardown finds nothing left.
    if (row.deviceUsed) {
      EXPECT_EQ(calls.back(), "Close");
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "Close"), 1);
      EXPECT_TRUE(m_log.contains("VLESS plain TCP: connect failed (" + row.error + ") — rolling back"));
    }
    EXPECT_LE(m_devices.made - madeBefore, 1);  // the next connect makes a new device
    EXPECT_EQ(m_manager->GetStatus().State, "disconnected");
    EXPECT_EQ(m_manager->GetTunnelInterface(), "");
  }
  EXPECT_TRUE(m_engines.made().vless.empty());
}

TEST_F(ConnectPaths, VLESSWithoutADefaultRouteConnectsWithoutTheBypass) {
  m_devices.gateway = "";
  ConnectConfig c = config("vless");
  c.Transport = "plain_tcp";
  c.UUID = "u";
  ASSERT_EQ(error(c), "");
  const Calls calls = m_devices.take();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("AddRoute", 0) == 0; }),
            0);
  EXPECT_TRUE(
      m_log.contains("warning: could not determine default gateway for server bypass: "
                     "no default gateway found in routing table"));
}

TEST_F(ConnectPaths, BrelmConnectUsesTheTunnelOrFallsBackToCSTP) {
  struct Row {
    const char* name;
    bool available;
    std::optional<std::string> tunnelFails;
    std::string password;
    bool overTunnel;
    std::string log;
  };
  const std::vector<Row> rows{
      {"tunnel", true, std::nullopt, "session-pw", true, "BrelmConnect: Using REST API session password (len=10)"},
      {"tunnel unreachable", true, std::string("failed to dial server: refused"), "", false,
       "HTTPS tunnel failed: failed to dial server: refused — falling back to direct CSTP"},
      {"no tunnel engine", false, std::nullopt, "", false,
       "BrelmConnect: No REST API password provided, falling back to accessToken (len=7)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    m_engines.httpsAvailable = row.available;
    m_engines.https.failStart = row.tunnelFails;
    m_engines.brelmConnect.tunnelIP = "10.10.0.5";
    ConnectConfig c = config("brelmconnect");
    c.Password = row.password;
    c.CstpPort = 4443;
    c.DtlsPort = 4444;
    c.UseDTLS = true;
    c.IPv6Enabled = true;
    ASSERT_EQ(error(c), "");
    const auto made = m_engines.made();
    const BrelmConnectConfig& bc = made.brelmConnect.back()->config;
    EXPECT_EQ(bc.ServerEndpoint, "127.0.0.1");
    EXPECT_EQ(bc.Username, "jwt");
    EXPECT_EQ(bc.Password, row.password.empty() ? "token-1" : row.password);
    EXPECT_EQ(bc.AuthToken, "token-1");
    EXPECT_EQ(bc.CstpPort, 4443);
    EXPECT_EQ(bc.DtlsPort, 4444);
    EXPECT_TRUE(bc.UseDTLS && bc.IPv6Enabled);
    EXPECT_EQ(bc.UseTcpTunnel, row.overTunnel);
    EXPECT_EQ(made.tunnelsGiven.back() != nullptr, row.overTunnel);
    if (row.overTunnel) {
      EXPECT_EQ(made.https.back()->config.TunnelEndpoint, "/brelmconnect/tunnel");
      EXPECT_EQ(made.https.back()->config.InnerProtocol, "brelmconnect");
    }
    EXPECT_TRUE(m_log.contains(row.log));
    EXPECT_TRUE(m_log.contains("BrelmConnect assigned IP: 10.10.0.5"));
    EXPECT_EQ(m_manager->GetStatus().AssignedIP, "10.10.0.5");
    EXPECT_FALSE(m_log.contains("session-pw"));
  }
  // A tunnel that failed was stopped when its slot was emptied.
  EXPECT_GE(m_engines.made().https.at(1)->stops, 1);
}

TEST_F(ConnectPaths, SSHRegistersAndStartsWithTheAnsweredSettings) {
  m_server.route("POST", "/ssh/connect", {200, R"({"port":2022,"allocatedIp":"10.12.0.9/32","mtu":1380})"});
  m_engines.ssh.counts = {10, 20};
  ConnectConfig c = config("ssh");
  ASSERT_EQ(error(c), "");
  const SSHConfig& ssh = m_engines.made().ssh.at(0)->config;
  EXPECT_EQ(ssh.ServerEndpoint, "127.0.0.1");
  EXPECT_EQ(ssh.Port, 2022);
  EXPECT_EQ(ssh.MTU, 1380);
  EXPECT_EQ(ssh.AuthToken, "token-1");
  EXPECT_EQ(m_manager->GetStatus().AssignedIP, "10.12.0.9/32");
  EXPECT_EQ(m_manager->GetStatistics().BytesReceived, 20);

  m_server.route("POST", "/ssh/connect", {401, "expired"});
  EXPECT_EQ(error(c), "SSH session registration failed: SSH connect returned HTTP 401: expired");

  // A host that does not resolve is registered and dialled as written.
  c.ServerAddress = "no-such-host.invalid";
  const std::string failed = error(c);
  const std::string base = "https://no-such-host.invalid:" + std::to_string(m_server.port());
  EXPECT_EQ(failed.rfind("SSH session registration failed: SSH connect request failed (" + base + "): lookup", 0), 0u)
      << failed;
  EXPECT_TRUE(m_log.contains("SSH: Registering session at " + base + "/ssh/connect"));
}

TEST_F(ConnectPaths, EnginesMissingFromTheBuildAreNamed) {
  VPNManager bare(EngineFactory{}, [this](tun::PacketFormat) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
    return std::unique_ptr<tun::NetworkDevice>(std::make_unique<testing::RecordingDevice>(m_devices));
  });
  m_server.route("POST", "/ssh/connect", {200, "{}"});
  ConnectConfig wg = config("wireguard");
  wg.PrivateKey = wg.ServerPublicKey = "k";
  ConnectConfig vless = config("vless");
  vless.Transport = "plain_tcp";
  vless.UUID = "u";
  const std::vector<std::pair<ConnectConfig, std::string>> rows{
      {wg, "WireGuard start failed: no WireGuard engine in this build"},
      {vless, "failed to create BrelmVless client: no VLESS engine in this build"},
      {config("brelmconnect"), "BrelmConnect start failed: no BrelmConnect engine in this build"},
      {config("ssh"), "SSH start failed: no SSH engine in this build"},
  };
  for (const auto& [c, expected] : rows) {
    auto result = bare.Connect(c);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), expected);
  }
}

// A kill switch that records what the manager asks of it.
class RecordingKillSwitch final : public firewall::KillSwitchController {
 public:
  core::Result<void> Enable(const std::string& iface, const std::string& server) override {
    enables.push_back(iface + " " + server);
    onEnable();
    return {};
  }
  core::Result<void> Disable() override { return {}; }
  bool IsEnabled() override { return enabled; }
  nlohmann::ordered_json GetStatus() override { return {}; }
  void SetAllowedIPs(const std::vector<std::string>& addresses) override { allowed = addresses; }
  void SetTunnelResolvers(const std::vector<std::string>& addresses) override { resolvers = addresses; }
  void SetAllowLAN(bool) override {}

  bool enabled = false;
  std::vector<std::string> resolvers;
  std::vector<std::string> enables;
  std::vector<std::string> allowed;
  std::function<void()> onEnable = [] {};
};

TEST_F(ConnectPaths, KillSwitchExceptionsFollowEveryConnect) {
  RecordingKillSwitch killSwitch;
  VPNManagerOptions options;
  options.killSwitch = &killSwitch;
  VPNManager manager(
      m_engines.factory(),
      [this](tun::PacketFormat) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
        return std::unique_ptr<tun::NetworkDevice>(std::make_unique<testing::RecordingDevice>(m_devices));
      },
      std::move(options));
  ConnectConfig c = config("brelmconnect");
  c.ServerAddress = "203.0.113.7:443";
  c.CdnHost = "198.51.100.4";
  c.DNS = {"10.9.0.1"};
  ASSERT_TRUE(manager.Connect(c));
  EXPECT_EQ(killSwitch.allowed, (std::vector<std::string>{"198.51.100.4"}));
  EXPECT_EQ(killSwitch.resolvers, (std::vector<std::string>{"10.9.0.1"}));
  EXPECT_TRUE(killSwitch.enables.empty());  // off: only remembered for the next Enable

  killSwitch.enabled = true;
  c.ServerAddress = "203.0.113.8";
  c.CdnHost.clear();
  c.DNS.clear();
  ASSERT_TRUE(manager.Connect(c));
  EXPECT_TRUE(killSwitch.allowed.empty());
  EXPECT_TRUE(killSwitch.resolvers.empty());
  EXPECT_EQ(killSwitch.enables, (std::vector<std::string>{"brelmvpn0 203.0.113.8"}));

  // A server without an address keeps the rules that stand rather than switching them off.
  c.ServerAddress = "no-such-host.invalid";
  ASSERT_TRUE(manager.Connect(c));
  EXPECT_EQ(killSwitch.enables.size(), 1u);
  EXPECT_TRUE(
      m_log.contains("Warning: kill switch exceptions not updated: server no-such-host.invalid has no address"));
}

// A resolver the service cannot change (systemd-resolved's, without resolvconf) would leave
// DNS outside the tunnel: every protocol's connect stops before it builds anything.
TEST_F(ConnectPaths, DNSThatCannotFollowTheTunnelStopsEveryConnectFirst) {
  VPNManagerOptions options;
  options.checkDNS = [] { return core::Result<void>(core::Error("resolv.conf is resolved's")); };
  VPNManager manager(
      m_engines.factory(),
      [this](tun::PacketFormat) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
        ++m_devices.made;
        return std::unique_ptr<tun::NetworkDevice>(std::make_unique<testing::RecordingDevice>(m_devices));
      },
      std::move(options));
  const int madeBefore = m_devices.made;
  (void)m_devices.take();
  for (const char* protocol : {"wireguard", "vless", "brelmconnect", "ssh"}) {
    SCOPED_TRACE(protocol);
    ConnectConfig c = config(protocol);
    c.Transport = "plain_tcp";
    c.UUID = "8f4f5b7e-0000-4000-8000-000000000001";
    auto connected = manager.Connect(c);
    ASSERT_FALSE(connected);
    EXPECT_EQ(connected.error().message(), "cannot set the tunnel's DNS: resolv.conf is resolved's");
    EXPECT_EQ(manager.GetStatus().State, "disconnected");
  }
  EXPECT_EQ(m_devices.made, madeBefore);
  for (const auto& call : m_devices.take()) EXPECT_EQ(call, "Close");  // no address, route or DNS was set
  EXPECT_TRUE(m_server.requests().empty());
  const auto made = m_engines.made();
  EXPECT_TRUE(made.wireGuard.empty() && made.https.empty() && made.vless.empty() && made.brelmConnect.empty() &&
              made.ssh.empty());
}

// The service has no server to let through before the first connect, so a switch the user
// chose is raised by the connect itself, before the path dials the control plane.
TEST_F(ConnectPaths, AChosenKillSwitchStandsBeforeThePathDials) {
  RecordingKillSwitch killSwitch;
  std::vector<std::size_t> requestsBeforeEnable;
  killSwitch.onEnable = [&] { requestsBeforeEnable.push_back(m_server.requests().size()); };
  VPNManagerOptions options;
  options.killSwitch = &killSwitch;
  VPNManager manager(
      m_engines.factory(),
      [this](tun::PacketFormat) -> core::Result<std::unique_ptr<tun::NetworkDevice>> {
        return std::unique_ptr<tun::NetworkDevice>(std::make_unique<testing::RecordingDevice>(m_devices));
      },
      std::move(options));
  m_server.route("POST", "/ssh/connect", {200, R"({"port":2022,"allocatedIp":"10.12.0.9/32","mtu":1380})"});
  ConnectConfig c = config("ssh");
  ASSERT_TRUE(manager.Connect(c));
  EXPECT_TRUE(killSwitch.enables.empty());  // not chosen: the switch stays as it is

  c.KillSwitch = true;
  ASSERT_TRUE(manager.Connect(c));
  EXPECT_EQ(killSwitch.enables, (std::vector<std::string>{"brelmvpn0 127.0.0.1"}));
  EXPECT_EQ(requestsBeforeEnable, (std::vector<std::size_t>{1}));  // only the first connect's
  EXPECT_EQ(m_server.requests().size(), 2u);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
