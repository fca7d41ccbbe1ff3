/*
 * Checks how the engine's Start reports failure, using real loopback sockets: a refused
 * connection, the choice of the port that is tried, and a library error that reaches both the
 * caller and the service's log. The ports come from the system, either held open by an acceptor or
 * closed again so that connecting is refused.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "brelm_vless_engine.h"
#include "internal/core/logger.h"

namespace brelmvpn::service {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;

// Tests pass a positive `fd` when the start should fail on the connection, and 0 when it should
// fail on the descriptor itself.
tunnel::BrelmVlessConfig record(int port, int fd) {
  tunnel::BrelmVlessConfig c;
  c.ServerAddress = "127.0.0.1";
  c.ServerPort = port;
  c.UUID = "b831381d-6324-4d53-ad4f-8cda48b30811";
  c.TunFD = fd;
  c.TunMTU = 1420;
  return c;
}

TEST(BrelmVlessEngine, AServerThatTakesNoConnectionFailsTheStart) {
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  const int port = probe.local_endpoint().port();
  probe.close();
  auto engine = newBrelmVlessClient(record(port, 7));
  ASSERT_TRUE(engine.ok());
  const auto started = (*engine)->Start();
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error().message(),
            "VLESS server 127.0.0.1:" + std::to_string(port) + " does not accept TCP connections: Connection refused");
  (*engine)->Stop();
}

// The mimicry tunnel dials its own port, so that is the port the start checks.
TEST(BrelmVlessEngine, TheMimicryTunnelsPortIsTheOneChecked) {
  asio::io_context io;
  asio::ip::tcp::acceptor server(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  // Opened while `server` still holds its port, so the two numbers differ and the error text tells
  // which one was dialled.
  asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  const int closed = probe.local_endpoint().port();
  probe.close();
  tunnel::BrelmVlessConfig c = record(server.local_endpoint().port(), 7);
  c.UseMimicryTunnel = true;
  c.TunnelPort = closed;
  c.AuthToken = "token";
  auto engine = newBrelmVlessClient(c);
  const auto started = (*engine)->Start();
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error().message(),
            "VLESS server 127.0.0.1:" + std::to_string(closed) + " does not accept TCP connections: Connection refused");
  (*engine)->Stop();
}

TEST(BrelmVlessEngine, TheLibrarysStartErrorIsGivenBackAndLoggedByTheService) {
  std::vector<std::string> lines;
  core::Logger::setSink([&](const std::string& line) { lines.push_back(line); });
  asio::io_context io;
  // Nothing calls accept here: the system completes connections to a listening socket by itself,
  // so the start is not refused and its error is about the descriptor.
  asio::ip::tcp::acceptor server(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  auto engine = newBrelmVlessClient(record(server.local_endpoint().port(), 0));
  const auto started = (*engine)->Start();
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error().message(), "invalid TUN FD: 0");
  EXPECT_EQ((*engine)->GetStatistics().bytesSent, 0);
  (*engine)->Stop();
  core::Logger::setSink(nullptr);
  bool logged = false;
  // Searches within each line, so whatever the logger puts around the message does not matter.
  for (const auto& line : lines) logged |= line.find("[brelmvless] Error: invalid TUN FD: 0") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::service
