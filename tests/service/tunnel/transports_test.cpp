#include <netinet/tcp.h>

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/websocket.hpp>

#include <array>
#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "internal/tunnel/fragment_conn.h"
#include "internal/tunnel/websocket_conn.h"
#include "scripted_tls_server.h"

namespace brelmvpn::tunnel {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using asio::ip::tcp;

// Runs the dial to its end on `io`.
core::Result<std::unique_ptr<WebSocketConn>> dial(asio::io_context& io, const std::string& url) {
  std::optional<core::Result<std::unique_ptr<WebSocketConn>>> out;
  asio::co_spawn(io, [&]() -> asio::awaitable<void> { out.emplace(co_await NewWebSocketConn(io.get_executor(), url)); },
                 asio::detached);
  io.run();
  io.restart();
  return std::move(*out);
}

TEST(RandomIntRange, StaysInsideTheBoundsAndReachesBothEnds) {
  bool low = false;
  bool high = false;
  for (int i = 0; i < 2000; ++i) {
    const auto v = randomIntRange(10, 13);
    ASSERT_GE(v, 10);
    ASSERT_LE(v, 13);
    low |= v == 10;
    high |= v == 13;
  }
  EXPECT_TRUE(low && high);
  EXPECT_EQ(randomIntRange(50, 50), 50);
  EXPECT_EQ(randomIntRange(60, 50), 60);
}

// A loopback pair: the client side wrapped in a FragmentConn, the server side plain.
struct Pair {
  asio::io_context io;
  tcp::socket server{io};
  std::unique_ptr<FragmentConn> client;

  explicit Pair(const FragmentConfig& config) {
    tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    tcp::socket socket(io);
    socket.connect(acceptor.local_endpoint());
    acceptor.accept(server);
    client = std::make_unique<FragmentConn>(std::move(socket), config);
  }

  std::size_t write(const std::string& data) {
    std::size_t n = 0;
    boost::system::error_code ec;
    asio::async_write(*client, asio::buffer(data), [&](boost::system::error_code e, std::size_t m) {
      ec = e;
      n = m;
    });
    io.run();
    io.restart();
    EXPECT_FALSE(ec) << ec.message();
    return n;
  }

  std::string read(std::size_t n) {
    std::string out(n, '\0');
    asio::read(server, asio::buffer(out));
    return out;
  }
};

TEST(FragmentConn, TheFirstWriteIsCutWithPausesAndArrivesWhole) {
  FragmentConfig config = FragmentConfigForMode("moderate");  // first 10, pieces 50..200, 10..30 ms
  Pair pair(config);
  int nodelay = 0;
  socklen_t len = sizeof nodelay;
  ::getsockopt(pair.client->socket().native_handle(), IPPROTO_TCP, TCP_NODELAY, &nodelay, &len);
  EXPECT_EQ(nodelay, 1);

  std::string hello(517, '\0');
  for (std::size_t i = 0; i < hello.size(); ++i) hello[i] = static_cast<char>(i * 7);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(pair.write(hello), 517u);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(pair.read(517), hello);
  // 10 bytes, then at most 200 per piece: at least four pieces and three pauses of >= 10 ms.
  EXPECT_GE(took, std::chrono::milliseconds(30));
}

TEST(FragmentConn, LaterWritesAreSplitOnlyWhenLargerThanTheSegment) {
  FragmentConfig config = FragmentConfigForMode("aggressive");
  config.MinDelayMs = 0;  // no pauses at all, whatever the maximum says
  config.TcpSplitEnabled = true;
  config.TcpSegmentSize = 512;
  Pair pair(config);
  EXPECT_EQ(pair.write(std::string(300, 'a')), 300u);
  EXPECT_EQ(pair.write(std::string(512, 'b')), 512u);
  EXPECT_EQ(pair.write(std::string(513, 'c')), 513u);
  EXPECT_EQ(pair.read(300 + 512 + 513), std::string(300, 'a') + std::string(512, 'b') + std::string(513, 'c'));

  FragmentConfig off;  // disabled: every write passes unchanged, the first one too
  Pair plain(off);
  EXPECT_EQ(plain.write("hello"), 5u);
  EXPECT_EQ(plain.read(5), "hello");
}

// A wss server on loopback that sends its messages once a client is in, then holds the
// connection until it goes.
class ScriptedWsServer {
 public:
  struct Message {
    std::string bytes;
    bool text = false;
  };
  explicit ScriptedWsServer(std::vector<Message> messages)
      : m_server("", [this, messages = std::move(messages)](testing::ScriptedTlsServer::Stream& s) {
          boost::beast::websocket::stream<testing::ScriptedTlsServer::Stream&> ws(s);
          boost::system::error_code ec;
          ws.accept(ec);
          if (ec) return;
          for (const auto& m : messages) {
            ws.text(m.text);
            ws.write(asio::buffer(m.bytes), ec);
          }
          m_released.wait();
        }) {}
  ~ScriptedWsServer() { m_release.set_value(); }

  // The server's certificate is checked against the system roots; its CA stands in for the dial.
  core::Result<std::unique_ptr<WebSocketConn>> dial(asio::io_context& io) {
    ::setenv("SSL_CERT_FILE", m_server.caFile().c_str(), 1);
    auto conn = BRELM_TEST_FILE::dial(io, "wss://127.0.0.1:" + std::to_string(m_server.port()) + "/ws");
    ::unsetenv("SSL_CERT_FILE");
    return conn;
  }

 private:
  std::promise<void> m_release;
  std::shared_future<void> m_released = m_release.get_future().share();
  testing::ScriptedTlsServer m_server;  // last: its thread waits on the two above
};

TEST(WebSocketConn, ABinaryMessageSpansReadsAndTextMessagesAreSkipped) {
  std::string big(100 * 1024, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  ScriptedWsServer server({{big}, {"not for the stream", true}, {"tail"}});
  asio::io_context io;
  auto conn = server.dial(io);
  ASSERT_TRUE(conn) << conn.error().message();

  std::string got;
  int reads = 0;
  std::array<char, 8192> buf{};
  while (got.size() < big.size() + 4) {
    std::size_t n = 0;
    boost::system::error_code ec;
    (*conn)->async_read_some(asio::buffer(buf), [&](boost::system::error_code e, std::size_t m) {
      ec = e;
      n = m;
    });
    io.run();
    io.restart();
    ASSERT_FALSE(ec) << ec.message();
    if (got.size() < big.size()) {
      EXPECT_LE(got.size() + n, big.size()) << "a read crossed a message boundary";
    }
    got.append(buf.data(), n);
    ++reads;
  }
  EXPECT_GT(reads, 10);
  EXPECT_EQ(got, big + "tail");
  (*conn)->Close();
}

// A TLS stream above reads into no room to complete a read from its own buffer: such a read ends
// at once with nothing, at a message's start and inside it, and the bytes stay for the next.
TEST(WebSocketConn, AReadIntoNoRoomEndsAtOnceAndTakesNothing) {
  ScriptedWsServer server({{"hello"}});
  asio::io_context io;
  auto conn = server.dial(io);
  ASSERT_TRUE(conn) << conn.error().message();

  // Reads into `room` bytes; nothing when it did not end within two seconds.
  auto read = [&](std::size_t room) -> std::optional<std::string> {
    std::array<char, 16> buf{};
    std::optional<std::string> got;
    (*conn)->async_read_some(asio::buffer(buf.data(), room), [&](boost::system::error_code ec, std::size_t n) {
      got = ec ? "error: " + ec.message() : std::string(buf.data(), n);
    });
    io.run_for(std::chrono::seconds(2));
    io.restart();
    return got;
  };
  EXPECT_EQ(read(0), "") << "at the message's start";
  EXPECT_EQ(read(2), "he");
  EXPECT_EQ(read(0), "") << "inside the message";
  EXPECT_EQ(read(16), "llo");
  (*conn)->Close();
}

TEST(WebSocketConn, ADialFailureIsReturned) {
  asio::io_context io;
  auto conn = dial(io, "ws://127.0.0.1:1/");
  ASSERT_FALSE(conn);
  EXPECT_NE(conn.error().message().find("wss://"), std::string::npos);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::tunnel
