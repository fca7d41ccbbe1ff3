#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "brelmvless/flow_dialer.h"
#include "brelmvless/grpc_conn.h"
#include "brelmvless/vless_handler.h"
#include "loopback_tls_server.h"
#include "run_coroutine.h"
#include "tls_peers.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using browsertls::test::ChildProcess;
using browsertls::test::pki;
using testing::LoopbackTlsServer;
using testing::runCoroutineOn;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(GrpcHunk, MessagesCarryTheLengthPrefixAndTheVarint) {
  EXPECT_EQ(GrpcConn::grpcMessage(bytesOf("abc")), (Bytes{0x00, 0x00, 0x00, 0x00, 0x05, 0x0A, 0x03, 'a', 'b', 'c'}));
  const Bytes big(300, 0x5A);
  const Bytes m = GrpcConn::grpcMessage(big);
  EXPECT_EQ(Bytes(m.begin(), m.begin() + 8), (Bytes{0x00, 0x00, 0x00, 0x01, 0x2F, 0x0A, 0xAC, 0x02}));
  EXPECT_EQ(m.size(), 8u + 300u);
  EXPECT_EQ(GrpcConn::decodeHunk(std::span(m).subspan(5)).value(), big);
}

TEST(GrpcHunk, DecodingRefusesWhatIsNotAHunk) {
  struct Case {
    const char* name;
    Bytes message;
    std::string error;  // empty: decodes to `data`
    std::string data;
  };
  Bytes elevenBytes{0x0A};
  elevenBytes.insert(elevenBytes.end(), 10, 0x80);
  elevenBytes.push_back(0x01);
  Bytes tenthTooBig{0x0A, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02};
  const std::vector<Case> cases = {
      {"empty message", {}, "", ""},
      {"empty data", {0x0A, 0x00}, "", ""},
      {"trailing bytes ignored", {0x0A, 0x02, 'h', 'i', 0x12, 0x00}, "", "hi"},
      {"other tag", {0x12, 0x03, 'a', 'b', 'c'}, "grpc Hunk: expected field-1 tag 0x0A, got 0x12", ""},
      {"short payload", {0x0A, 0x0A, '1', '2', '3', '4', '5'}, "grpc Hunk: short payload (5 < 10)", ""},
      {"varint past the end", {0x0A, 0x80}, "grpc Hunk: invalid length varint", ""},
      {"varint of eleven bytes", elevenBytes, "grpc Hunk: invalid length varint", ""},
      {"tenth varint byte above 1", tenthTooBig, "grpc Hunk: invalid length varint", ""},
  };
  for (const auto& c : cases) {
    const auto r = GrpcConn::decodeHunk(c.message);
    if (c.error.empty()) {
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message();
      EXPECT_EQ(std::string(r.value().begin(), r.value().end()), c.data) << c.name;
    } else {
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_EQ(r.error().message(), c.error) << c.name;
    }
  }
}

TEST(GrpcNames, TheServerNameAndPathFollowTheRecord) {
  struct Case {
    std::string mimicryHost, serverAddress, realitySni, sni;
  };
  for (const Case& c : {Case{"front.example", "vpn.example", "r.example", "front.example"},
                        Case{"", "vpn.example", "r.example", "vpn.example"},
                        Case{"", "203.0.113.5", "r.example", "r.example"},
                        Case{"", "2001:db8::1", "", "www.cloudflare.com"},
                        Case{"", "1.2.3", "", "1.2.3"}, Case{"", "", "", "www.cloudflare.com"}}) {
    Config config;
    config.MimicryHost = c.mimicryHost;
    config.ServerAddress = c.serverAddress;
    config.RealitySNI = c.realitySni;
    EXPECT_EQ(GrpcConn::pickGrpcSNI(config), c.sni) << c.serverAddress;
  }
  EXPECT_EQ(GrpcConn::callPath("/tunnel"), "/tunnel/Tun");
  EXPECT_EQ(GrpcConn::callPath("api/v2/grpc"), "/api/v2/grpc/Tun");
}

// Debian's grpcio as the server, on loopback with the test authority's certificate.
class GrpcAgainstGrpcio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SSL_CERT_FILE", pki().ca().c_str(), 1); }
  static void TearDownTestSuite() { unsetenv("SSL_CERT_FILE"); }

  // Starts the bridge in echo mode; `minPingMs` sets the server's ping policy.
  void startServer(int minPingMs = -1) {
    std::vector<std::string> argv = {"/usr/bin/python3", GRPC_BRIDGE_TOOL, "--cert", pki().cert("ec"), "--key",
                                     pki().key("ec")};
    if (minPingMs >= 0) argv.insert(argv.end(), {"--min-ping-ms", std::to_string(minPingMs)});
    m_server = std::make_unique<ChildProcess>(argv);
    std::string port;
    ASSERT_TRUE(m_server->waitFor("ready ")) << "python3-grpcio missing?";
    ASSERT_TRUE(m_server->waitFor("\n", &port));
    m_port = std::stoi(port);
  }
  Config config() const {
    Config c;
    c.ServerAddress = "127.0.0.1";
    c.MimicryHost = "server.test";  // the name on the test certificate
    c.ServerPort = m_port;
    c.UUID = "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b";
    c.Transport = "grpc";
    return c;
  }
  Result<std::unique_ptr<GrpcConn>> dial(GrpcConn::PingPolicy ping = {}) {
    const Config c = config();
    return runCoroutineOn(m_io, GrpcConn::NewGrpcConn("127.0.0.1", m_port, "api/v2/grpc", c, {}, ping));
  }
  // Writes `data` and reads back as many bytes with reads of `chunk`, giving each read's count.
  std::vector<std::size_t> echoCounts(GrpcConn& conn, const Bytes& data, std::size_t chunk, Bytes* back = nullptr) {
    return runCoroutineOn(m_io, [&]() -> asio::awaitable<std::vector<std::size_t>> {
      std::vector<std::size_t> counts;
      auto w = co_await conn.writeAll(asio::buffer(data));
      EXPECT_TRUE(w.ok()) << (w.ok() ? "" : w.error().message());
      Bytes buffer(chunk);
      std::size_t total = 0;
      while (total < data.size()) {
        auto n = co_await conn.readSome(asio::buffer(buffer));
        if (!n || n.value() == 0) {
          ADD_FAILURE() << (n ? "end of stream" : n.error().message());
          break;
        }
        if (back) back->insert(back->end(), buffer.begin(), buffer.begin() + static_cast<long>(n.value()));
        counts.push_back(n.value());
        total += n.value();
      }
      co_return counts;
    }());
  }
  void idle(std::chrono::milliseconds time) {
    runCoroutineOn(m_io, [time]() -> asio::awaitable<int> {
      asio::steady_timer t(co_await asio::this_coro::executor, time);
      co_await t.async_wait(asio::use_awaitable);
      co_return 0;
    }());
  }

  asio::io_context m_io;
  std::unique_ptr<ChildProcess> m_server;
  int m_port = 0;
};

TEST_F(GrpcAgainstGrpcio, MessagesTravelBothWaysAndShortReadsKeepTheRest) {
  startServer();
  auto conn = dial();
  ASSERT_TRUE(conn.ok()) << conn.error().message();
  EXPECT_EQ(echoCounts(*conn.value(), Bytes(25, 'x'), 10), (std::vector<std::size_t>{10, 10, 5}));
  // Beyond the default 64 KiB windows both ways.
  Bytes big(3 << 20);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
  Bytes back;
  runCoroutineOn(m_io, [&]() -> asio::awaitable<int> {
    asio::co_spawn(
        co_await asio::this_coro::executor,
        [&]() -> asio::awaitable<void> {
          for (std::size_t at = 0; at < big.size(); at += 16384) {
            auto w = co_await conn.value()->writeAll(asio::buffer(big.data() + at, 16384));
            if (!w) co_return;
          }
        },
        asio::detached);
    Bytes buffer(16384);
    while (back.size() < big.size()) {
      auto n = co_await conn.value()->readSome(asio::buffer(buffer));
      if (!n || n.value() == 0) break;
      back.insert(back.end(), buffer.begin(), buffer.begin() + static_cast<long>(n.value()));
    }
    co_return 0;
  }());
  EXPECT_TRUE(back == big) << back.size();
  conn.value()->close();
}

// grpc-core counts pings without data closer than its minimum (here 1.5 s) and, after two such
// strikes, ends the connection with GOAWAY. The spaced health check stays within the policy;
// pinging after every quiet interval, as a plain HTTP/2 health check does, does not.
TEST_F(GrpcAgainstGrpcio, TheIdleHealthCheckKeepsWithinTheServersPingPolicy) {
  startServer(1500);
  struct Case {
    const char* name;
    GrpcConn::PingPolicy ping;
    bool goaway;
  };
  const std::vector<Case> cases = {
      {"spaced", {100ms, 2s, 1600ms}, false},
      {"every quiet interval", {100ms, 2s, 0ms}, true},
  };
  for (const auto& c : cases) {
    auto conn = dial(c.ping);
    ASSERT_TRUE(conn.ok()) << conn.error().message();
    EXPECT_EQ(echoCounts(*conn.value(), bytesOf("before"), 64).size(), 1u) << c.name;
    idle(4500ms);
    EXPECT_EQ(conn.value()->goawayReceived(), c.goaway) << c.name << " after " << conn.value()->pingsSent() << " pings";
    EXPECT_GE(conn.value()->pingsSent(), 2u) << c.name;
    if (!c.goaway) {
      EXPECT_EQ(echoCounts(*conn.value(), bytesOf("after"), 64).size(), 1u) << c.name;
    }
    conn.value()->close();
  }
}

TEST_F(GrpcAgainstGrpcio, TheDialerSendsTheRequestHeaderAsTheFirstMessage) {
  startServer();
  Config c = config();
  c.UUID = "00112233-4455-6677-8899-aabbccddeeff";
  auto handler = NewVLESSHandler(c);
  ASSERT_TRUE(handler.ok());
  FlowDialer dialer(c, *handler.value());
  auto conn = runCoroutineOn(m_io, dialer.dialVLESS("tcp", "192.0.2.10:443", 10s));
  ASSERT_TRUE(conn.ok()) << conn.error().message();
  // The echo gives the request header back: its version and the user id's first byte (0) read
  // as a response header without addons, and the rest comes through.
  const auto header = handler.value()->BuildRequestHeader("192.0.2.10", 443, kCommandTcp).value();
  const std::size_t skipped = 2;
  const auto rest = runCoroutineOn(m_io, [&]() -> asio::awaitable<Bytes> {
    Bytes got(header.size() - skipped);
    std::size_t at = 0;
    while (at < got.size()) {
      auto n = co_await conn.value()->readSome(asio::buffer(got.data() + at, got.size() - at));
      if (!n || n.value() == 0) break;
      at += n.value();
    }
    got.resize(at);
    co_return got;
  }());
  EXPECT_EQ(rest, Bytes(header.begin() + static_cast<long>(skipped), header.end()));
  conn.value()->close();
}

// An HTTP/2 server that is not a gRPC one (nginx), and TLS servers that will not speak h2.
class GrpcRefusals : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SSL_CERT_FILE", pki().ca().c_str(), 1); }
  static void TearDownTestSuite() { unsetenv("SSL_CERT_FILE"); }

  std::string firstReadError(int port, const std::string& service) {
    Config c;
    c.ServerAddress = "server.test";
    c.ServerPort = port;
    auto conn = runCoroutineOn(m_io, GrpcConn::NewGrpcConn("127.0.0.1", port, service, c, bytesOf("hello")));
    if (!conn) return "set-up: " + conn.error().message();
    auto r = runCoroutineOn(m_io, [&]() -> asio::awaitable<Result<std::size_t>> {
      Bytes buffer(64);
      co_return co_await conn.value()->readSome(asio::buffer(buffer));
    }());
    conn.value()->close();
    return r ? "read " + std::to_string(r.value()) : r.error().message();
  }
  asio::io_context m_io;
};

TEST_F(GrpcRefusals, AnAnswerThatIsNotGrpcFailsTheFirstRead) {
  const brelm::testing::TempDir dir("grpc-nginx");
  const std::string d = dir.path().string();
  const int port = browsertls::test::freePort();
  std::ofstream(d + "/nginx.conf")
      << "worker_processes 1;\npid " << d << "/nginx.pid;\nerror_log " << d << "/error.log;\nevents {}\nhttp {\n"
      << " access_log off;\n client_body_temp_path " << d << "/body;\n server {\n  listen 127.0.0.1:" << port
      << " ssl http2;\n  ssl_protocols TLSv1.3;\n  ssl_certificate " << pki().cert("ec") << ";\n  ssl_certificate_key "
      << pki().key("ec") << ";\n  location /api/v2/grpc/ { return 404 \"  " << std::string(600, 'n') << "\"; }\n"
      << "  location /plain/ { default_type text/html; return 200 \"<html></html>\"; }\n }\n}\n";
  ChildProcess nginx({"nginx", "-c", d + "/nginx.conf", "-g", "daemon off;"}, false);
  for (int i = 0; i < 100; ++i) {
    boost::system::error_code ec;
    asio::ip::tcp::socket probe(m_io);
    probe.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, ec);
    if (!ec) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(firstReadError(port, "api/v2/grpc"),
            "grpc: server returned HTTP 404 Not Found — body: \"" + std::string(510, 'n') + "\"");
  EXPECT_EQ(firstReadError(port, "plain"), "grpc: unexpected Content-Type \"text/html\" (want application/grpc)");
}

TEST_F(GrpcRefusals, AServerThatWillNotSpeakH2FailsTheSetUp) {
  struct Case {
    const char* alpn;
    std::string error;
  };
  // The hello offers what Chrome does, h2 and http/1.1; a server that takes http/1.1 is refused
  // after the handshake.
  for (const Case& c : {Case{"http/1.1", "set-up: grpc: server did not negotiate h2 (alpn=\"http/1.1\")"},
                        Case{"", "set-up: grpc: server did not negotiate h2 (alpn=\"\")"}}) {
    LoopbackTlsServer server(pki().cert("ec"), pki().key("ec"), [](LoopbackTlsServer::Stream&) {}, c.alpn);
    const std::string error = firstReadError(server.port(), "api/v2/grpc");
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    EXPECT_EQ(server.offeredAlpn(), (std::vector<std::vector<std::string>>{{"h2", "http/1.1"}}));
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
