#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <atomic>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "internal/tunnel/brelm_connect_handler.h"
#include "internal/tunnel/https_tunnel_handler.h"
#include "eventually.h"
#include "log_capture.h"
#include "recording_device.h"
#include "scripted_tls_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using testing::ScriptedTlsServer;
using Stream = ScriptedTlsServer::Stream;
using testing::eventually;
using Packet = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

const std::string kUpgraded = "HTTP/1.1 200 OK\r\n\r\n";

void writeAll(Stream& s, const std::string& bytes) {
  boost::system::error_code ec;
  boost::asio::write(s, boost::asio::buffer(bytes), ec);
}

std::string frame(const Packet& p) {
  std::string out{static_cast<char>(p.size() >> 8), static_cast<char>(p.size() & 0xff)};
  return out + std::string(p.begin(), p.end());
}

Packet ipv4Packet(std::size_t size, std::uint8_t fill) {
  Packet p(size, fill);
  p[0] = 0x45;
  p[2] = static_cast<std::uint8_t>(size >> 8);
  p[3] = static_cast<std::uint8_t>(size & 0xff);
  return p;
}

// A real upgrade tunnel to a scripted server, as the connect path hands it to the handler.
std::shared_ptr<HttpsTunnelHandler> connectedTunnel(const ScriptedTlsServer& server) {
  auto tunnel = std::make_shared<HttpsTunnelHandler>();
  HttpsTunnelConfig c;
  c.ServerAddress = "127.0.0.1";
  c.ServerPort = server.port();
  c.AuthToken = "token-1";
  c.InnerProtocol = "brelmconnect";
  c.TunnelEndpoint = "/brelmconnect/tunnel";
  c.CertSpkiSha256 = server.pin();
  auto connected = tunnel->Connect(c);
  if (!connected) ADD_FAILURE() << connected.error().message();
  return tunnel;
}

BrelmConnectConfig configWith(std::string allocatedIP, std::vector<std::string> dns) {
  BrelmConnectConfig c;
  c.ServerEndpoint = "127.0.0.1";
  c.AllocatedIP = std::move(allocatedIP);
  c.DNS = std::move(dns);
  c.UseTcpTunnel = true;
  return c;
}

// Counts loss notices and keeps the first.
struct Losses {
  std::atomic<int> count{0};
  std::promise<std::string> first;
  BrelmConnectHandler::LossCallback callback() {
    return [this](const core::Error& e) {
      if (count.fetch_add(1) == 0) first.set_value(e.message());
    };
  }
};

struct StartCase {
  const char* name;
  std::string allocatedIP;
  std::vector<std::string> dns;
  std::string failing;  // the device call that answers "boom"
  std::string gateway;  // empty: the system has no default route
  std::string error;    // empty: Start succeeds
  std::vector<std::string> calls;
  std::string tunnelIP;
  const char* logLine;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class BrelmConnectHttpsStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(BrelmConnectHttpsStart, SetsUpTheDeviceAndRoutesOrFailsWithTheStep) {
  const StartCase& c = GetParam();
  std::promise<void> release;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, kUpgraded);
    release.get_future().wait_for(20s);
  });
  testing::LogCapture logs;
  testing::DeviceLog log;
  log.failing = c.failing;
  log.gateway = c.gateway;
  testing::RecordingDevice device(log);
  auto tunnel = connectedTunnel(server);
  Losses losses;
  BrelmConnectHandler handler(device, tunnel);
  handler.SetOnDisconnect(losses.callback());

  auto started = handler.Start(configWith(c.allocatedIP, c.dns));
  if (c.error.empty()) {
    EXPECT_TRUE(started) << started.error().message();
  } else {
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().message(), c.error);
  }
  EXPECT_EQ(log.take(), c.calls);
  EXPECT_EQ(handler.GetTunnelIP(), c.tunnelIP);
  // A task's first line may come just after Start returns.
  EXPECT_TRUE(eventually([&] { return logs.contains(c.logLine); })) << c.logLine;
  // Whether or not the tasks began, Stop returns and nothing was reported lost.
  handler.Stop();
  tunnel->Stop();
  release.set_value();
  EXPECT_EQ(losses.count.load(), 0);
}

const std::vector<std::string> kSetUp = {"StartSession", "Up", "SetIPAddress 10.9.0.2/24", "SetDNS 10.9.0.1",
                                         "SetMTU 1420"};
const std::vector<std::string> kRouted = {
    "StartSession",    "Up",          "SetIPAddress 10.9.0.2/24",
    "SetDNS 10.9.0.1", "SetMTU 1420", "AddRoute 127.0.0.1/32 via 192.0.2.1 metric 1",
    "SetDefaultRoute "};

INSTANTIATE_TEST_SUITE_P(
    Cases, BrelmConnectHttpsStart,
    ::testing::Values(
        StartCase{"AllocatedAddressAndDNS",
                  "10.9.0.2/24",
                  {"10.9.0.1"},
                  "",
                  "192.0.2.1",
                  "",
                  kRouted,
                  "10.9.0.2/24",
                  "BrelmConnect handler started (HTTPS tunnel, raw IP forwarding)"},
        StartCase{"NoAllocatedAddressTakesTheFallbackAndNoDNSTheDefaults",
                  "",
                  {},
                  "",
                  "192.0.2.1",
                  "",
                  {"StartSession", "Up", "SetIPAddress 10.10.0.2/32", "SetDNS 8.8.8.8 8.8.4.4", "SetMTU 1420",
                   "AddRoute 127.0.0.1/32 via 192.0.2.1 metric 1", "SetDefaultRoute "},
                  "10.10.0.2/32",
                  "WARNING: No allocated IP from server, using fallback 10.10.0.2/32"},
        StartCase{"NoDefaultGatewayFailsAfterTheTasksBeganAndStopEndsThem",
                  "10.9.0.2/24",
                  {"10.9.0.1"},
                  "",
                  "",
                  "failed to add server route: no default gateway found in routing table (internet would be broken "
                  "without it)",
                  kSetUp,
                  "10.9.0.2/24",
                  "BrelmConnect httpsToTun: Starting raw IP packet forwarding"},
        StartCase{"ASessionThatCannotStartFailsBeforeAnyTask",
                  "10.9.0.2/24",
                  {"10.9.0.1"},
                  "StartSession",
                  "192.0.2.1",
                  "failed to start adapter session: boom",
                  {"StartSession"},
                  "10.9.0.2/24",
                  "Starting BrelmConnect with server: 127.0.0.1 (via HTTPS tunnel, raw IP forwarding)"},
        StartCase{"AnAddressThatCannotBeSetFailsTheStart",
                  "10.9.0.2/24",
                  {"10.9.0.1"},
                  "SetIPAddress 10.9.0.2/24",
                  "192.0.2.1",
                  "failed to set IP: boom",
                  {"StartSession", "Up", "SetIPAddress 10.9.0.2/24"},
                  "10.9.0.2/24",
                  "Setting BrelmConnect adapter IP: 10.9.0.2/24"},
        StartCase{"DNSThatCannotBeSetIsOnlyAWarning",
                  "10.9.0.2/24",
                  {"10.9.0.1"},
                  "SetDNS 10.9.0.1",
                  "192.0.2.1",
                  "",
                  kRouted,
                  "10.9.0.2/24",
                  "Warning: failed to set DNS: boom"}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

// With the server no longer reading, the tunnel's send queue fills: the send task drops the
// device's packets without a word, the next keepalive tick reports the loss, and packets from
// the server still reach the device.
TEST(BrelmConnectHttpsMode, AFullSendQueueDropsPacketsWhileTheKeepaliveReportsTheLossAndTheReaderRunsOn) {
  const Packet fromServer = ipv4Packet(60, 0x5a);
  std::promise<void> queueFull;
  std::promise<void> release;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, kUpgraded);
    queueFull.get_future().wait_for(30s);
    writeAll(s, frame(fromServer));
    release.get_future().wait_for(30s);
  });
  testing::DeviceLog log;
  // The device always has a packet: the queue fills once both sockets' buffers are full.
  const Packet toServer = ipv4Packet(1400, 0x11);
  log.feedPacket = toServer;
  log.feedCount = std::numeric_limits<std::int64_t>::max();
  testing::RecordingDevice device(log);
  auto tunnel = connectedTunnel(server);
  BrelmConnectHandler::Timings timings;
  timings.httpsKeepalive = 200ms;
  Losses losses;
  BrelmConnectHandler handler(device, tunnel, timings);
  handler.SetOnDisconnect(losses.callback());
  ASSERT_TRUE(handler.Start(configWith("10.9.0.2/24", {"10.9.0.1"})));

  auto lost = losses.first.get_future();
  ASSERT_EQ(lost.wait_for(30s), std::future_status::ready) << handler.GetStatistics().bytesSent << " bytes queued";
  EXPECT_EQ(lost.get(), "HTTPS keepalive send error: send buffer full");
  // The send task is neither blocked nor ended by the full queue: it goes on reading the
  // device and drops what it reads.
  // The socket buffers may still grow a little and take a few more packets, so what counts is
  // that far more packets are read than queued.
  const auto packetSize = static_cast<std::int64_t>(toServer.size());
  const auto queuedAtLoss = handler.GetStatistics().bytesSent;
  const auto left = log.feedLeft();
  EXPECT_TRUE(eventually([&] { return log.feedLeft() < left - 5000; })) << "the send task stopped reading";
  {
    std::lock_guard lock(log.mu);
    log.feedCount = 0;
  }
  const auto readAfterLoss = left - log.feedLeft();
  const auto sent = handler.GetStatistics().bytesSent;
  EXPECT_GT(sent, 0);
  EXPECT_LT((sent - queuedAtLoss) / packetSize, readAfterLoss / 2)
      << "packets counted as sent while the queue was full";
  EXPECT_EQ(sent % packetSize, 0) << "only whole queued packets count";

  queueFull.set_value();
  EXPECT_TRUE(eventually([&] { return !log.writtenPackets().empty(); })) << "the receive task was held up";
  EXPECT_EQ(log.writtenPackets(), std::vector<Packet>{fromServer});
  EXPECT_EQ(handler.GetStatistics().bytesReceived, static_cast<std::int64_t>(fromServer.size()));

  handler.Stop();
  tunnel->Stop();
  release.set_value();
  EXPECT_EQ(losses.count.load(), 1);
}

// The device fails every read and the server goes away: both directions meet a loss, the
// manager hears of one.
TEST(BrelmConnectHttpsMode, LossesInBothDirectionsGiveOneNotice) {
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, kUpgraded);
  });
  testing::LogCapture logs;
  testing::DeviceLog log;
  testing::RecordingDevice device(log);
  auto tunnel = connectedTunnel(server);
  Losses losses;
  BrelmConnectHandler handler(device, tunnel);
  handler.SetOnDisconnect(losses.callback());
  ASSERT_TRUE(handler.Start(configWith("10.9.0.2/24", {"10.9.0.1"})));
  {
    std::lock_guard lock(log.mu);
    log.failing = "ReceivePacket";
  }
  EXPECT_TRUE(eventually([&] {
    return logs.contains("BrelmConnect tunToHttps: TUN read error: boom") &&
           logs.contains("BrelmConnect httpsToTun: HTTPS tunnel receive error: tunnel stopped");
  }));
  handler.Stop();
  tunnel->Stop();
  EXPECT_EQ(losses.count.load(), 1);
  auto first = losses.first.get_future();
  ASSERT_EQ(first.wait_for(0s), std::future_status::ready);
  const std::string notice = first.get();
  EXPECT_TRUE(notice == "TUN read error: boom" || notice == "HTTPS tunnel receive error: tunnel stopped") << notice;
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
