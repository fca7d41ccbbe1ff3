#include "internal/tunnel/https_tunnel_handler.h"

#include <gtest/gtest.h>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "internal/tunnel/length_frame.h"
#include "log_capture.h"
#include "scripted_tls_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

using testing::ScriptedTlsServer;
using Stream = ScriptedTlsServer::Stream;

std::string frame(const std::string& payload) {
  std::string out;
  out += static_cast<char>(payload.size() >> 8);
  out += static_cast<char>(payload.size() & 0xff);
  return out + payload;
}

std::string text(const HttpsTunnel::Packet& p) { return std::string(p.begin(), p.end()); }
HttpsTunnel::Packet packet(const std::string& s) { return HttpsTunnel::Packet(s.begin(), s.end()); }

void writeAll(Stream& s, const std::string& bytes) {
  boost::system::error_code ec;
  boost::asio::write(s, boost::asio::buffer(bytes), ec);
}

std::string readFrame(Stream& s) {
  unsigned char header[2];
  boost::system::error_code ec;
  boost::asio::read(s, boost::asio::buffer(header), ec);
  if (ec) return "<" + ec.message() + ">";
  std::string payload((std::size_t{header[0]} << 8) | header[1], '\0');
  boost::asio::read(s, boost::asio::buffer(payload), ec);
  return payload;
}

HttpsTunnelConfig configFor(const ScriptedTlsServer& server) {
  HttpsTunnelConfig c;
  c.ServerAddress = "127.0.0.1";
  c.ServerPort = server.port();
  c.AuthToken = "token-1";
  c.InnerProtocol = "wireguard";
  c.CertSpkiSha256 = server.pin();
  return c;
}

TEST(HttpsTunnelRequest, HeaderOrderIsHostUserAgentContentLengthThenByName) {
  HttpsTunnelConfig c;
  c.ServerAddress = "vpn.example";
  c.AuthToken = "tok\r\nX-Evil: 1";
  c.InnerProtocol = "wireguard";
  c.ClientPublicKey = "PUB=";
  c.AllocatedIP = "10.8.0.2/32";
  auto request = HttpsTunnelHandler::buildUpgradeRequest(
      c, {{"User-Agent", "UA/1"}, {"Accept", "*/*"}, {"Connection", "keep-alive"}, {"cache-control", "no-cache"}});
  ASSERT_TRUE(request) << request.error().message();
  EXPECT_EQ(*request,
            "POST /vpn/tunnel HTTP/1.1\r\n"
            "Host: vpn.example\r\n"
            "User-Agent: UA/1\r\n"
            "Content-Length: 0\r\n"
            "Accept: */*\r\n"
            "Authorization: Bearer tok  X-Evil: 1\r\n"
            "Cache-Control: no-cache\r\n"
            "Connection: keep-alive\r\n"
            "X-Allocated-Ip: 10.8.0.2/32\r\n"
            "X-Protocol: https\r\n"
            "X-Vpn-Type: wireguard\r\n"
            "X-Wireguard-Publickey: PUB=\r\n"
            "\r\n");

  c.TunnelEndpoint = "/brelmconnect/tunnel";
  c.ClientPublicKey.clear();
  c.AllocatedIP.clear();
  request = HttpsTunnelHandler::buildUpgradeRequest(c, {});
  ASSERT_TRUE(request);
  EXPECT_EQ(request->rfind("POST /brelmconnect/tunnel HTTP/1.1\r\nHost: vpn.example\r\nContent-Length: 0\r\n", 0), 0u);
  EXPECT_EQ(request->find("X-Wireguard"), std::string::npos);

  c.TunnelEndpoint = "/a b";
  EXPECT_EQ(HttpsTunnelHandler::buildUpgradeRequest(c, {}).error().message().rfind("failed to create request", 0), 0u);
}

TEST(HttpsTunnel, FramesBehindTheAnswerArriveAndZeroLengthFramesAreSkipped) {
  std::promise<std::string> head;
  std::promise<std::string> fromClient;
  std::promise<void> release;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    head.set_value(ScriptedTlsServer::readRequestHead(s));
    // One write: the answer and the first frames share a TLS record.
    writeAll(s, "HTTP/1.1 200 OK\r\n\r\n" + frame("abc") + std::string(2, '\0') + frame("hello"));
    fromClient.set_value(readFrame(s));
    release.get_future().wait();
  });
  HttpsTunnelHandler tunnel;
  int losses = 0;
  tunnel.SetOnDisconnect([&](const core::Error&) { ++losses; });
  ASSERT_TRUE(tunnel.Connect(configFor(server)));
  const std::string request = head.get_future().get();
  EXPECT_EQ(request.rfind("POST /vpn/tunnel HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: Mozilla/5.0", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nAuthorization: Bearer token-1\r\n"), std::string::npos);

  std::stop_source never;
  auto first = tunnel.ReceivePacketCancellable(never.get_token());
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_EQ(text(*first), "abc");
  auto second = tunnel.ReceivePacketCancellable(never.get_token());
  ASSERT_TRUE(second);
  EXPECT_EQ(text(*second), "hello");

  ASSERT_TRUE(tunnel.SendPacket(packet("ping")));
  EXPECT_EQ(fromClient.get_future().get(), "ping");
  for (int i = 0; i < 100 && tunnel.GetStatistics().bytesSent == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(tunnel.GetStatistics().bytesSent, 6);
  EXPECT_EQ(tunnel.GetStatistics().bytesReceived, 12);

  std::stop_source cancel;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel.request_stop();
  });
  EXPECT_EQ(tunnel.ReceivePacketCancellable(cancel.get_token()).error().message(), "cancelled");
  canceller.join();

  tunnel.Stop();
  EXPECT_EQ(tunnel.SendPacket(packet("late")).error().message(), "tunnel stopped");
  EXPECT_EQ(tunnel.ReceivePacketCancellable(never.get_token()).error().message(), "tunnel stopped");
  tunnel.Stop();
  release.set_value();
  // Stop is no loss.
  EXPECT_EQ(losses, 0);
}

TEST(HttpsTunnel, ABurstLargerThanOneWriteArrivesWholeAndInOrder) {
  // Packets of 1 to 1,500 bytes and one of the largest frame, several writes' worth queued at once.
  std::vector<std::string> sent;
  for (std::size_t i = 0; i < 300; ++i) sent.push_back(std::string(1 + (i * 997) % 1500, static_cast<char>('a' + i % 26)));
  sent.push_back(std::string(kMaxFramePayload, 'z'));
  std::promise<std::vector<std::string>> received;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, "HTTP/1.1 200 OK\r\n\r\n");
    std::vector<std::string> frames;
    for (std::size_t i = 0; i < sent.size(); ++i) frames.push_back(readFrame(s));
    received.set_value(frames);
  });
  HttpsTunnelHandler tunnel;
  ASSERT_TRUE(tunnel.Connect(configFor(server)));
  for (const auto& payload : sent) ASSERT_TRUE(tunnel.SendPacket(packet(payload)));
  auto frames = received.get_future();
  ASSERT_EQ(frames.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(frames.get(), sent);
  tunnel.Stop();
}

TEST(HttpsTunnel, ATruncatedFrameEndsTheTunnelForBothDirectionsAndReportsTheLossOnce) {
  testing::LogCapture log;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    writeAll(s, "HTTP/1.1 200 OK\r\n\r\n" + std::string("\x05\xdc", 2) + std::string(100, 'x'));
  });
  HttpsTunnelHandler tunnel;
  std::promise<std::string> loss;
  std::atomic<int> losses{0};
  tunnel.SetOnDisconnect([&](const core::Error& cause) {
    if (losses.fetch_add(1) == 0) loss.set_value(cause.message());
  });
  ASSERT_TRUE(tunnel.Connect(configFor(server)));
  std::stop_source never;
  EXPECT_EQ(tunnel.ReceivePacketCancellable(never.get_token()).error().message(), "tunnel stopped");
  EXPECT_TRUE(log.contains("Failed to read packet"));
  EXPECT_EQ(tunnel.SendPacket(packet("x")).error().message(), "tunnel stopped");
  auto cause = loss.get_future();
  ASSERT_EQ(cause.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(cause.get(), "HTTPS tunnel connection lost");
  tunnel.Stop();
  EXPECT_EQ(losses.load(), 1);
}

struct RefusedCase {
  std::string answer;
  std::string error;
};

TEST(HttpsTunnel, AnythingButA200IsRefusedWithTheStatusAndAtMost1024BytesOfBody) {
  const std::string longBody(3000, 'e');
  const std::vector<RefusedCase> cases = {
      {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\nConnection: Upgrade\r\n\r\n",
       "HTTP upgrade failed: server returned 101: "},
      {"HTTP/1.1 204 No Content\r\n\r\n", "HTTP upgrade failed: server returned 204: "},
      {"HTTP/1.1 403 Forbidden\r\nContent-Length: 3000\r\n\r\n" + longBody,
       "HTTP upgrade failed: server returned 403: " + longBody.substr(0, 1024)},
      {"HTTP/1.1 401 Unauthorized\r\nContent-Length: 13\r\n\r\ntoken expired", "HTTP upgrade failed: server returned 401: token expired"},
  };
  for (const auto& c : cases) {
    ScriptedTlsServer server("http/1.1", [&](Stream& s) {
      ScriptedTlsServer::readRequestHead(s);
      writeAll(s, c.answer);
    });
    HttpsTunnelHandler tunnel;
    auto connected = tunnel.Connect(configFor(server));
    ASSERT_FALSE(connected) << c.answer;
    EXPECT_EQ(connected.error().message(), c.error);
  }
}

TEST(HttpsTunnel, AServerThatChoosesAnotherProtocolOrNoneIsRefused) {
  for (const std::string alpn : {"h2", ""}) {
    ScriptedTlsServer server(alpn, [](Stream&) {});
    HttpsTunnelHandler tunnel;
    auto connected = tunnel.Connect(configFor(server));
    ASSERT_FALSE(connected);
    EXPECT_NE(connected.error().message().find("TLS ALPN check failed"), std::string::npos) << connected.error().message();
  }
}

TEST(HttpsTunnel, ASilentServerCannotHoldConnect) {
  std::promise<void> release;
  ScriptedTlsServer server("http/1.1", [&](Stream& s) {
    ScriptedTlsServer::readRequestHead(s);
    release.get_future().wait();
  });
  HttpsTunnelHandler::Timeouts timeouts;
  timeouts.upgrade = std::chrono::milliseconds(300);
  HttpsTunnelHandler tunnel(timeouts);
  const auto started = std::chrono::steady_clock::now();
  auto connected = tunnel.Connect(configFor(server));
  release.set_value();
  ASSERT_FALSE(connected);
  EXPECT_EQ(connected.error().message(), "HTTP upgrade failed: failed to read response: i/o timeout");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(HttpsTunnel, AKeyThatDoesNotMatchThePinFailsTheFingerprintedHandshake) {
  ScriptedTlsServer server("http/1.1", [](Stream&) {});
  auto config = configFor(server);
  config.CertSpkiSha256 = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
  config.MimicryProfile = "wechat";
  HttpsTunnelHandler tunnel;
  auto connected = tunnel.Connect(config);
  ASSERT_FALSE(connected);
  EXPECT_EQ(connected.error().message().rfind(
                "fingerprinted TLS handshake failed: TLS handshake (profile wechat, fingerprint Chrome 100): ", 0),
            0u)
      << connected.error().message();
  EXPECT_NE(connected.error().message().find("does not match pinned fingerprint"), std::string::npos);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
