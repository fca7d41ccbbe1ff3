#include <gtest/gtest.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <string>
#include <vector>

#include "brelmvless/flow_dialer.h"
#include "run_coroutine.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

Config serviceRecord() {
  Config c;
  c.ServerAddress = "127.0.0.1";
  c.ServerPort = 1;
  c.UUID = "b831381d-6324-4d53-ad4f-8cda48b30811";
  c.TunFD = 7;
  c.TunMTU = 1420;
  return c;
}

std::string dialError(const Config& config, const std::string& network, const std::string& destination) {
  auto handler = NewVLESSHandler(config);
  FlowDialer dialer(config, *handler.value());
  auto r = testing::runCoroutine(dialer.dialVLESS(network, destination, 1s));
  return r.ok() ? "(connected)" : r.error().message();
}

TEST(FlowDialer, RefusesWhatItCannotDialBeforeAnyConnection) {
  Config reality = serviceRecord();
  reality.RealityEnabled = true;
  Config cdn = serviceRecord();
  cdn.Transport = "cdn_ws";
  Config tunnel = serviceRecord();
  tunnel.UseMimicryTunnel = true;
  tunnel.AuthToken = "token";
  tunnel.TunnelPort = 8443;
  tunnel.MimicryType = "Zo\r\nom";
  struct Case {
    Config config;
    std::string network, destination, error;
  };
  const std::vector<Case> cases = {
      {serviceRecord(), "tcp", "nohost", "bad target \"nohost\": address nohost: missing port in address"},
      {serviceRecord(), "tcp", "1.2.3.4:70000", "bad port in target \"1.2.3.4:70000\""},
      {serviceRecord(), "tcp", "1.2.3.4:http", "bad port in target \"1.2.3.4:http\""},
      {serviceRecord(), "tcp6", "1.2.3.4:80", "unsupported network \"tcp6\""},
      {reality, "udp", "1.2.3.4:53", "UDP unsupported on Reality transport (use TCP/DoH fallback)"},
      {cdn, "tcp", "1.2.3.4:80", "dial server: cdn_ws transport requires WsHost / DomainFrontHost / DomainFrontDomain"},
      {tunnel, "tcp", "1.2.3.4:80", "dial server: mimicry tunnel: MimicryType contains a line break"},
  };
  for (const auto& c : cases) EXPECT_EQ(dialError(c.config, c.network, c.destination), c.error) << c.destination;
}

TEST(FlowDialer, TheServicesRecordSelectsPlainTcp) {
  Config c = serviceRecord();
  auto handler = NewVLESSHandler(c);
  EXPECT_EQ(FlowDialer(c, *handler.value()).chooseTransport(), FlowDialer::Transport::PlainTcp);
  c.UseMimicryTunnel = true;  // without a token the tunnel is skipped
  c.TunnelPort = 443;
  c.Transport = "quic";       // not a transport name: the switches decide
  c.ObfuscationLevel = "high";
  EXPECT_EQ(FlowDialer(c, *handler.value()).chooseTransport(), FlowDialer::Transport::PlainTcp);
  c.AuthToken = "token";
  EXPECT_EQ(FlowDialer(c, *handler.value()).chooseTransport(), FlowDialer::Transport::MimicryTunnel);
}

TEST(FlowDialer, AnIpv6ServerIsBracketedInTheEndpoint) {
  Config c = serviceRecord();
  c.ServerAddress = "2001:db8::1";
  c.ServerPort = 2096;
  auto handler = NewVLESSHandler(c);
  EXPECT_EQ(FlowDialer(c, *handler.value()).serverEndpoint(), "[2001:db8::1]:2096");
}

TEST(FlowDialer, APlainTcpFlowWritesTheHeaderFirstThenTheFlowsBytes) {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  Config c = serviceRecord();
  c.ServerPort = acceptor.local_endpoint().port();
  auto handler = NewVLESSHandler(c);
  FlowDialer dialer(c, *handler.value());

  std::vector<std::uint8_t> received;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        auto socket = co_await acceptor.async_accept(asio::use_awaitable);
        received.resize(26 + 5);
        co_await asio::async_read(socket, asio::buffer(received), asio::use_awaitable);
        const std::uint8_t reply[] = {0, 0, 'o', 'k'};
        co_await asio::async_write(socket, asio::buffer(reply), asio::use_awaitable);
      },
      asio::detached);
  std::string answer;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        auto conn = co_await dialer.dialVLESS("tcp", "192.0.2.10:443", 5s);
        EXPECT_TRUE(conn.ok()) << conn.error().message();
        if (!conn) co_return;
        const auto wrote = co_await conn.value()->writeAll(asio::buffer(std::string("hello")));
        EXPECT_TRUE(wrote.ok());
        char buffer[8];
        auto n = co_await conn.value()->readSome(asio::buffer(buffer));
        if (n) answer.assign(buffer, n.value());
      },
      asio::detached);
  io.run();
  std::vector<std::uint8_t> expected = handler.value()->BuildRequestHeader("192.0.2.10", 443, kCommandTcp).value();
  EXPECT_EQ(expected.size(), 26u);
  for (char ch : std::string("hello")) expected.push_back(static_cast<std::uint8_t>(ch));
  EXPECT_EQ(received, expected);
  EXPECT_EQ(answer, "ok");
}

TEST(FlowDialer, AServerThatRefusesFailsTheDialWithTheCause) {
  asio::io_context io;
  tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  const auto port = probe.local_endpoint().port();
  probe.close();  // nothing listens there now
  Config c = serviceRecord();
  c.ServerPort = port;
  EXPECT_EQ(dialError(c, "tcp", "192.0.2.10:443"),
            "dial server: TCP dial failed: dial tcp 127.0.0.1:" + std::to_string(port) + ": connect: Connection refused");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
