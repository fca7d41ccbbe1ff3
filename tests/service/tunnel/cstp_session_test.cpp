#include <gtest/gtest.h>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cstp_golden_frames.h"
#include "eventually.h"
#include "internal/tunnel/brelm_connect_handler.h"
#include "internal/tunnel/cstp_session.h"
#include "log_capture.h"
#include "recording_device.h"
#include "scripted_tls_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using golden::Bytes;
using testing::ScriptedTlsServer;
using Stream = ScriptedTlsServer::Stream;
using testing::eventually;
using namespace std::chrono_literals;

void writeAll(Stream& s, const std::string& text) {
  boost::system::error_code ec;
  boost::asio::write(s, boost::asio::buffer(text), ec);
}

Bytes readBytes(Stream& s, std::size_t n) {
  Bytes out(n);
  boost::system::error_code ec;
  boost::asio::read(s, boost::asio::buffer(out), ec);
  if (ec) out.clear();
  return out;
}

std::string str(const Bytes& b) { return std::string(b.begin(), b.end()); }

BrelmConnectConfig configFor(const ScriptedTlsServer& server) {
  BrelmConnectConfig c;
  c.ServerEndpoint = "127.0.0.1";
  c.CstpPort = server.port();
  c.Password = "cookie-1";
  c.CertSpkiSha256 = server.pin();
  return c;
}

const std::string kOk =
    "HTTP/1.1 200 CONNECTED\r\nX-CSTP-Address: 10.9.0.2\r\nX-CSTP-MTU: 1400\r\nX-CSTP-DNS: 10.9.0.1\r\n"
    "X-CSTP-Session-ID: s1\r\nX-CSTP-DPD: 10\r\n\r\n";

TEST(CSTPSession, HandshakeThenFramesBothWaysWithDPDAnsweredFromTheReceivePath) {
  std::promise<std::string> head;
  std::promise<Bytes> answer;
  std::promise<Bytes> data;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    head.set_value(ScriptedTlsServer::readRequestHead(s));
    // The answer and the first frames in one write: nothing that came with it may be lost.
    writeAll(s, kOk + str(golden::kDPDRequest) + str(golden::kDataFrame));
    answer.set_value(readBytes(s, 8));
    data.set_value(readBytes(s, golden::kDataFrame.size()));
    writeAll(s, str(golden::kDisconnect));
    readBytes(s, 1);
  });
  CSTPSession session;
  auto params = session.Open(configFor(server));
  ASSERT_TRUE(params) << params.error().message();
  EXPECT_EQ(params->tunnelIP, "10.9.0.2");
  EXPECT_EQ(params->tunnelMTU, 1400);
  EXPECT_EQ(params->tunnelDNS, std::vector<std::string>{"10.9.0.1"});
  EXPECT_EQ(params->dpdInterval, std::chrono::seconds(10));
  const std::string request = head.get_future().get();
  EXPECT_EQ(request.rfind("CONNECT /CSCOSSLC/tunnel HTTP/1.1\r\nHost: 127.0.0.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nCookie: webvpn=cookie-1\r\n"), std::string::npos);

  std::mutex mu;
  std::vector<Bytes> delivered;
  std::promise<std::string> lost;
  session.Run(
      [&](Bytes p) {
        std::lock_guard lock(mu);
        delivered.push_back(std::move(p));
      },
      [&](const core::Error& e) { lost.set_value(e.message()); }, std::chrono::seconds(60));
  EXPECT_EQ(answer.get_future().get(), golden::kDPDResponse);
  ASSERT_TRUE(session.SendPacket(golden::kIPv4Header));
  EXPECT_EQ(data.get_future().get(), golden::kDataFrame);
  EXPECT_EQ(lost.get_future().get(), "server disconnected");
  {
    std::lock_guard lock(mu);
    EXPECT_EQ(delivered, std::vector<Bytes>{golden::kIPv4Header});
  }
  session.Close();
  EXPECT_EQ(session.SendPacket(golden::kIPv4Header).error().message(), "connection closed");
}

TEST(CSTPSession, ARefusalCarriesItsStatusAndTheFirstKilobyteOfItsBody) {
  const std::string body(3000, 'x');
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, "HTTP/1.1 401 Unauthorized\r\nContent-Length: 3000\r\n\r\n" + body);
  });
  CSTPSession session;
  auto params = session.Open(configFor(server));
  ASSERT_FALSE(params);
  EXPECT_EQ(params.error().message(),
            "CSTP handshake failed: CSTP handshake failed with status 401: " + std::string(1024, 'x'));
}

TEST(CSTPSession, ASilentServerEndsTheStartWithATimeOut) {
  std::promise<void> release;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    release.get_future().wait_for(std::chrono::seconds(5));
  });
  CSTPSession::Timeouts t;
  t.handshake = std::chrono::milliseconds(300);
  CSTPSession session(t);
  auto params = session.Open(configFor(server));
  release.set_value();
  ASSERT_FALSE(params);
  EXPECT_EQ(params.error().message(), "CSTP handshake failed: i/o timeout");
}

TEST(CSTPSession, AnotherServerKeyIsRefused) {
  ScriptedTlsServer server("http/1.1", [](Stream&) {});
  auto c = configFor(server);
  c.CertSpkiSha256 = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
  CSTPSession session;
  auto params = session.Open(c);
  ASSERT_FALSE(params);
  EXPECT_EQ(params.error().message(), "TLS handshake failed: server cert SPKI does not match pinned fingerprint");
}

TEST(BrelmConnectHandlerCSTP, NoAddressFromServerAndNoneAllocatedFailsWithoutTouchingTheDevice) {
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, "HTTP/1.1 200 OK\r\nX-CSTP-MTU: 1400\r\n\r\n");
    readBytes(s, 1);
  });
  testing::DeviceLog log;
  testing::RecordingDevice device(log);
  BrelmConnectHandler handler(device, nullptr);
  auto started = handler.Start(configFor(server));
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().message(), "no tunnel address from server");
  EXPECT_TRUE(log.take().empty());
  handler.Stop();
}

TEST(BrelmConnectHandlerCSTP, TheServersAddressDNSAndMTUGoToTheDeviceBeforeTheRoutes) {
  std::promise<void> release;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, kOk);
    release.get_future().wait_for(std::chrono::seconds(10));
  });
  testing::DeviceLog log;
  testing::RecordingDevice device(log);
  BrelmConnectHandler handler(device, nullptr);
  auto c = configFor(server);
  c.AllocatedIP = "10.7.0.9/24";  // the server's address wins
  auto started = handler.Start(c);
  ASSERT_TRUE(started) << started.error().message();
  EXPECT_EQ(handler.GetTunnelIP(), "10.9.0.2");
  EXPECT_EQ(log.take(), (std::vector<std::string>{"StartSession", "Up", "SetIPAddress 10.9.0.2/32", "SetDNS 10.9.0.1",
                                                  "SetMTU 1400", "AddRoute 127.0.0.1/32 via 192.0.2.1 metric 1",
                                                  "SetDefaultRoute "}));
  handler.Stop();
  release.set_value();
  handler.Stop();
}

// With the server no longer reading, the writer stalls and the session's queue fills: the send
// task drops the device's packets without waiting, says so once, and every packet it queued
// reaches the server in the order the device gave them once the server reads again.
TEST(BrelmConnectHandlerCSTP, AFullQueueDropsDevicePacketsSaysSoOnceAndKeepsTheOrder) {
  std::promise<void> release;
  std::mutex mu;
  std::vector<std::uint32_t> stamps;  // of the data frames the server read, in order
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, kOk);
    release.get_future().wait_for(60s);
    for (;;) {
      const Bytes head = readBytes(s, kCSTPHeaderSize);
      if (head.empty()) return;
      const std::size_t length = (std::size_t{head[6]} << 8) | head[7];
      const Bytes payload = readBytes(s, length);
      if (length == 0) continue;
      if (payload.empty()) return;
      std::lock_guard lock(mu);
      stamps.push_back(testing::DeviceLog::stampOf(payload));
    }
  });
  testing::LogCapture logs;
  testing::DeviceLog log;
  Bytes toServer(1400, 0x11);
  toServer[0] = 0x45;
  log.feedPacket = toServer;
  log.feedCount = std::numeric_limits<std::int64_t>::max();
  log.feedStamped = true;
  testing::RecordingDevice device(log);
  BrelmConnectHandler handler(device, nullptr);
  ASSERT_TRUE(handler.Start(configFor(server)));

  ASSERT_TRUE(eventually([&] { return logs.contains("Send error: send buffer full"); }))
      << handler.GetStatistics().bytesSent << " bytes queued";
  // Drops go on without another word.
  const auto left = log.feedLeft();
  EXPECT_TRUE(eventually([&] { return log.feedLeft() < left - 5000; })) << "the send task stopped reading";
  {
    std::lock_guard lock(log.mu);
    log.feedCount = 0;
  }
  release.set_value();
  const auto packetSize = static_cast<std::int64_t>(toServer.size());
  const auto arrived = [&] {
    std::lock_guard lock(mu);
    return static_cast<std::int64_t>(stamps.size());
  };
  EXPECT_TRUE(eventually([&] { return arrived() * packetSize == handler.GetStatistics().bytesSent; }))
      << arrived() << " frames read, " << handler.GetStatistics().bytesSent / packetSize << " queued";
  EXPECT_EQ(logs.count("Send error: send buffer full"), 1);
  handler.Stop();
  std::lock_guard lock(mu);
  ASSERT_FALSE(stamps.empty());
  EXPECT_TRUE(std::adjacent_find(stamps.begin(), stamps.end(), std::greater_equal<>()) == stamps.end())
      << "frames out of the device's order";
  // How many the socket's buffers take while the server does not read depends on the kernel's tuning, so
  // only a queue that never dropped (every packet arriving) is a fault here.
  EXPECT_LT(stamps.size(), std::size_t{log.handedOut}) << "nothing dropped: the queue took every packet";
  handler.Stop();
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
