#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "internal/core/text.h"
#include "internal/tunnel/length_frame.h"
#include "internal/tunnel/ssh_handler.h"
#include "internal/tunnel/ssh_transport_bridge.h"
#include "internal/tunnel/ssh_tunnel_channel.h"
#include "recording_device.h"
#include "scripted_ssh_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using Bytes = std::vector<std::uint8_t>;
using testing::ScriptedSshServer;

struct FrameCase {
  const char* name;
  std::vector<Bytes> pieces;  // fed one after another
  std::vector<Bytes> frames;  // what comes out
  std::size_t pending;
};

class LengthFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(LengthFrames, PiecesBecomeWholePayloads) {
  LengthFrameDecoder decoder;
  std::vector<Bytes> out;
  for (const auto& piece : GetParam().pieces) {
    decoder.feed(piece.data(), piece.size());
    while (auto frame = decoder.next()) out.push_back(*frame);
  }
  EXPECT_EQ(out, GetParam().frames);
  EXPECT_EQ(decoder.pending(), GetParam().pending);
}

Bytes maxFrame() {
  Bytes b{0xff, 0xff};
  b.resize(2 + kMaxFramePayload, 0x5a);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LengthFrames,
    ::testing::Values(FrameCase{"ZeroLengthFramesCarryNothing", {{0, 0, 0, 3, 1, 2, 3, 0, 0}}, {{1, 2, 3}}, 0},
                      FrameCase{"OnlyZeroLengthFrames", {{0, 0}, {0, 0, 0}}, {}, 1},
                      FrameCase{"HeaderSplitAcrossPieces", {{0}, {2, 7}, {8}}, {{7, 8}}, 0},
                      FrameCase{"TwoFramesInOnePiece", {{0, 1, 9, 0, 2, 4, 5}}, {{9}, {4, 5}}, 0},
                      FrameCase{"IncompletePayloadWaits", {{0, 4, 1, 2}}, {}, 4},
                      FrameCase{"LargestFrame", {maxFrame()}, {Bytes(kMaxFramePayload, 0x5a)}, 0}),
    [](const auto& c) { return std::string(c.param.name); });

// Frames appended one after another into one write decode back into the same payloads.
TEST(LengthFrames, AppendedFramesDecodeBack) {
  const std::vector<Bytes> payloads{{1, 2, 3}, Bytes(kMaxFramePayload, 0x11), {}, {9}};
  Bytes write;
  for (const auto& p : payloads) appendFrame(write, p);
  EXPECT_EQ(write.size(), 4 * 2 + 3 + kMaxFramePayload + 1);
  LengthFrameDecoder decoder;
  decoder.feed(write.data(), write.size());
  std::vector<Bytes> out;
  while (auto frame = decoder.next()) out.push_back(*frame);
  EXPECT_EQ(out, (std::vector<Bytes>{{1, 2, 3}, Bytes(kMaxFramePayload, 0x11), {9}}));
  EXPECT_EQ(decoder.pending(), 0u);
}

TEST(LengthFrames, PrefixIsBigEndian) {
  EXPECT_EQ(framePrefix(0), (std::array<std::uint8_t, 2>{0, 0}));
  EXPECT_EQ(framePrefix(0x0102), (std::array<std::uint8_t, 2>{1, 2}));
  EXPECT_EQ(framePrefix(kMaxFramePayload), (std::array<std::uint8_t, 2>{0xff, 0xff}));
}

TEST(SSHHelpers, HeaderValuesWithALineBreakAreFound) {
  for (const char* clean : {"", "cdn.example.com", "/api/v2/shell?x=1", "tab\there"}) {
    EXPECT_FALSE(core::containsLineBreak(clean)) << clean;
  }
  for (const char* broken : {"cdn.example.com\r\nX: 1", "/path\n", "\rx"}) {
    EXPECT_TRUE(core::containsLineBreak(broken)) << broken;
  }
}

// ssh-keygen -l -E sha256 printed this fingerprint for this key.
TEST(SSHHelpers, FingerprintHasOpenSshForm) {
  ssh_key key = nullptr;
  ASSERT_EQ(ssh_pki_import_pubkey_base64("AAAAC3NzaC1lZDI1NTE5AAAAIAMvsU/DRUir909HPpCdwVnImAHqNNUiZLNFQzMO2BrJ",
                                         SSH_KEYTYPE_ED25519, &key),
            SSH_OK);
  const auto fingerprint = openSshFingerprint(key);
  ssh_key_free(key);
  ASSERT_TRUE(fingerprint) << fingerprint.error().message();
  EXPECT_EQ(*fingerprint, "SHA256:uZCz3zO5FxHGO10RV8tcvnH+eHdIRrBAMQ8SujU3Tb0");
}

struct PortCase {
  const char* name;
  const char* transport;
  bool osshEnabled;
  const char* keyword;
  std::int64_t osshPort;
  std::int64_t port;
  bool wraps;
};

class SSHPortChoice : public ::testing::TestWithParam<PortCase> {};

TEST_P(SSHPortChoice, PortAndObfuscationFollowTheSession) {
  SSHConfig c;
  c.Transport = GetParam().transport;
  c.OSSHEnabled = GetParam().osshEnabled;
  c.OSSHKeyword = GetParam().keyword;
  c.OSSHPort = GetParam().osshPort;
  c.Port = 2022;
  EXPECT_EQ(sshPortFor(c), GetParam().port);
  EXPECT_EQ(sshWrapsWithOSSH(c), GetParam().wraps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SSHPortChoice,
    ::testing::Values(PortCase{"PlainSshIgnoresObfuscation", "ssh", true, "k", 2223, 2022, false},
                      PortCase{"OsshWithoutItsPortWrapsOnThePlainPort", "ossh", true, "k", 0, 2022, true},
                      PortCase{"OsshWithoutKeywordSpeaksPlainSshOnItsPort", "ossh", true, "", 2223, 2223, false},
                      PortCase{"OsshDisabled", "ossh", false, "k", 2223, 2022, false},
                      PortCase{"UnknownTransportDialsTheOsshPortUnwrapped", "telnet", true, "k", 2223, 2223, false},
                      PortCase{"WebSocketWraps", "ossh_ws", true, "k", 2223, 2223, true}),
    [](const auto& c) { return std::string(c.param.name); });

struct WebSocketCase {
  const char* name;
  const char* transport;
  const char* endpoint;
  const char* cdnHost;
  const char* cdnPath;
  const char* url;
  bool viaCdn;
};

class SSHWebSocketTarget : public ::testing::TestWithParam<WebSocketCase> {};

TEST_P(SSHWebSocketTarget, HostPortAndPathFollowTheTransport) {
  SSHConfig c;
  c.Transport = GetParam().transport;
  c.ServerEndpoint = GetParam().endpoint;
  c.CdnHost = GetParam().cdnHost;
  c.CdnPath = GetParam().cdnPath;
  c.Port = 2022;
  c.OSSHPort = 2223;
  const auto target = SshTransportBridge::webSocketTarget(c);
  EXPECT_EQ(target.url, GetParam().url);
  EXPECT_EQ(target.viaCdn, GetParam().viaCdn);
}

INSTANTIATE_TEST_SUITE_P(
    Transports, SSHWebSocketTarget,
    ::testing::Values(
        WebSocketCase{"CdnWithoutHostGoesToTheServerOn443", "ossh_cdn", "203.0.113.7", "", "",
                      "wss://203.0.113.7:443/api/v2/shell", false},
        WebSocketCase{"CdnWithHost", "ossh_cdn", "203.0.113.7", "cdn.example.com", "", "wss://cdn.example.com/api/v2/shell",
                      true},
        WebSocketCase{"WebSocketIgnoresTheCdnHost", "ossh_ws", "203.0.113.7", "cdn.example.com", "",
                      "wss://203.0.113.7:443/api/v2/terminal", false},
        WebSocketCase{"PathFromTheSession", "ossh_ws", "203.0.113.7", "", "/ws/x", "wss://203.0.113.7:443/ws/x", false},
        WebSocketCase{"Ipv6ServerIsBracketed", "ossh_ws", "2001:db8::7", "", "", "wss://[2001:db8::7]:443/api/v2/terminal",
                      false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SSHHelpers, AllocatedAddressGivesPrefixAndGateway) {
  EXPECT_EQ(parseSSHIPAndMask("10.20.30.40/24"), (std::pair<std::string, int>{"10.20.30.40", 24}));
  EXPECT_EQ(parseSSHIPAndMask("10.20.30.40"), (std::pair<std::string, int>{"10.20.30.40", 32}));
  EXPECT_EQ(parseSSHIPAndMask("10.20.30.40/x"), (std::pair<std::string, int>{"10.20.30.40", 32}));
  EXPECT_EQ(parseSSHIPAndMask("10.20.30.40/16/8"), (std::pair<std::string, int>{"10.20.30.40", 16}));
  EXPECT_EQ(sshGatewayFor("10.20.30.40"), "10.20.30.1");
  EXPECT_EQ(sshGatewayFor("fd00::2"), "10.12.0.1");
}

// The handler against libssh's server side on loopback, over a device that only records.
class SSHHandlerServer : public ::testing::Test {
 protected:
  SSHConfig configFor(const ScriptedSshServer& server) const {
    SSHConfig c;
    c.ServerEndpoint = "127.0.0.1";
    c.Port = server.port();
    c.Transport = "ssh";
    c.AuthToken = kToken;
    c.HostKeyFingerprint = server.fingerprint();
    return c;
  }
  static constexpr const char* kToken = "unit-access-token";
  testing::DeviceLog m_log;
  testing::RecordingDevice m_device{m_log};
};

TEST_F(SSHHandlerServer, RefusedExecFailsTheStartAndClosesTheConnection) {
  ScriptedSshServer server(kToken, ScriptedSshServer::Exec::Refuse);
  SSHHandler handler(m_device, SSHTimings{std::chrono::seconds(10)});
  const auto started = handler.Start(configFor(server));
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().message(), "server rejected ip-tunnel exec request");
  EXPECT_EQ(server.execCommand(), "ip-tunnel");
  EXPECT_TRUE(server.clientClosed(10000));
  EXPECT_TRUE(m_log.take().empty());
}

// Without the host route the SSH connection itself would be carried into the tunnel.
TEST_F(SSHHandlerServer, AFailedServerRouteStopsTheStartAndPutsTheDeviceBack) {
  struct Row {
    const char* name;
    std::string failing;
    std::string gateway;
    std::string error;
  };
  for (const Row& row : std::vector<Row>{
           {"route refused", "AddRoute 127.0.0.1/32 via 192.0.2.1 metric 1", "192.0.2.1",
            "failed to configure adapter: failed to add server route: boom"},
           {"no gateway", "", "",
            "failed to configure adapter: failed to add server route: no default gateway found in routing table"},
       }) {
    SCOPED_TRACE(row.name);
    m_log.failing = row.failing;
    m_log.gateway = row.gateway;
    ScriptedSshServer server(kToken, ScriptedSshServer::Exec::Accept);
    SSHHandler handler(m_device, SSHTimings{std::chrono::seconds(10)});
    const auto started = handler.Start(configFor(server));
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().message(), row.error);
    const auto calls = m_log.take();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("SetDefaultRoute"); }), 0);
    EXPECT_TRUE(server.clientClosed(10000));
  }
}

TEST_F(SSHHandlerServer, ZeroLengthFramesNeverReachTheDevice) {
  const Bytes packet = {0x45, 0, 0, 20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  Bytes sent = {0, 0, 0, 20};
  sent.insert(sent.end(), packet.begin(), packet.end());
  sent.insert(sent.end(), {0, 0, 0, 0});
  ScriptedSshServer server(kToken, ScriptedSshServer::Exec::Accept, sent);
  SSHHandler handler(m_device, SSHTimings{std::chrono::seconds(10)});
  const auto started = handler.Start(configFor(server));
  ASSERT_TRUE(started) << started.error().message();
  for (int i = 0; i < 1000 && handler.GetStatistics().bytesReceived < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  handler.Stop();
  EXPECT_EQ(m_log.writtenPackets(), std::vector<Bytes>{packet});
  EXPECT_EQ(handler.GetStatistics().bytesReceived, 20);
  EXPECT_TRUE(server.clientClosed(10000));
}

// A server that may send only 1.28 MB ahead, as libssh allows on its own, waits on every hop of a
// long road before it may send more; OpenSSH's client keeps 2 MiB open.
TEST_F(SSHHandlerServer, TheServerMaySendTwoMebibytesAheadWhileTheClientReads) {
  const Bytes packet(1400, 0x45);
  Bytes sent;
  while (sent.size() < 4 * SshTunnelChannel::kReceiveWindow) appendFrame(sent, packet);
  ScriptedSshServer server(kToken, ScriptedSshServer::Exec::Accept, sent);
  SSHHandler handler(m_device, SSHTimings{std::chrono::seconds(10)});
  const auto started = handler.Start(configFor(server));
  ASSERT_TRUE(started) << started.error().message();
  const std::uint32_t window = server.windowAfterSending(20000);
  handler.Stop();
  EXPECT_GE(window, SshTunnelChannel::kReceiveWindow - 256 * 1024);
  EXPECT_GT(handler.GetStatistics().bytesReceived, 0);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
