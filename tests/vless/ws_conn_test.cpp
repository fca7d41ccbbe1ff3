#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brelmvless/flow_dialer.h"
#include "brelmvless/vless_handler.h"
#include "brelmvless/ws_conn.h"
#include "loopback_tls_server.h"
#include "memory_connection.h"
#include "run_coroutine.h"
#include "tls_peers.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using testing::LoopbackTlsServer;
using testing::MemoryConnection;
using testing::runCoroutine;
using testing::runCoroutineOn;
using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 4> kMask{0x11, 0x22, 0x33, 0x44};

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A server frame: FIN and opcode in the first byte, no mask unless given.
Bytes serverFrame(std::uint8_t first, const std::string& payload, const Bytes& mask = {}) {
  Bytes f;
  f.push_back(first);
  const std::size_t n = payload.size();
  const std::uint8_t maskBit = mask.empty() ? 0 : 0x80;
  if (n <= 125) {
    f.push_back(static_cast<std::uint8_t>(maskBit | n));
  } else if (n <= 65535) {
    f.push_back(static_cast<std::uint8_t>(maskBit | 126));
    f.push_back(static_cast<std::uint8_t>(n >> 8));
    f.push_back(static_cast<std::uint8_t>(n));
  } else {
    f.push_back(static_cast<std::uint8_t>(maskBit | 127));
    for (int shift = 56; shift >= 0; shift -= 8) f.push_back(static_cast<std::uint8_t>(n >> shift));
  }
  f.insert(f.end(), mask.begin(), mask.end());
  for (std::size_t i = 0; i < n; ++i) {
    f.push_back(static_cast<std::uint8_t>(payload[i]) ^ (mask.empty() ? 0 : mask[i % 4]));
  }
  return f;
}

// The payload of a client frame, unmasked; empty when the frame is not one masked final frame.
std::string clientPayload(const Bytes& frame, std::uint8_t opcode = 0x02) {
  if (frame.size() < 6 || frame[0] != (0x80 | opcode) || (frame[1] & 0x80) == 0) return "<bad frame>";
  std::size_t n = frame[1] & 0x7F, at = 2;
  if (n == 126) {
    n = (std::size_t{frame[2]} << 8) | frame[3];
    at = 4;
  } else if (n == 127) {
    n = 0;
    for (int i = 0; i < 8; ++i) n = (n << 8) | frame[2 + i];
    at = 10;
  }
  if (frame.size() != at + 4 + n) return "<bad length>";
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(frame[at + 4 + i] ^ frame[at + i % 4]);
  return out;
}

struct ReadOutcome {
  std::string data;
  std::string error;  // empty when the stream ended cleanly
};

asio::awaitable<ReadOutcome> readToEnd(Connection& conn, std::size_t chunk) {
  ReadOutcome out;
  std::vector<char> buffer(chunk);
  for (;;) {
    auto n = co_await conn.readSome(asio::buffer(buffer));
    if (!n) {
      out.error = n.error().message();
      co_return out;
    }
    if (n.value() == 0) co_return out;
    out.data.append(buffer.data(), n.value());
  }
}

TEST(WsFrame, HeaderFollowsThePayloadLength) {
  struct Case {
    std::size_t size;
    std::size_t header;  // without the mask
    std::uint8_t second;
  };
  for (const Case c : {Case{0, 2, 0x80}, Case{125, 2, 0x80 | 125}, Case{126, 4, 0xFE}, Case{65535, 4, 0xFE},
                       Case{65536, 10, 0xFF}}) {
    Bytes payload(c.size);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes frame = WsConn::buildFrame(0x02, payload, kMask);
    ASSERT_EQ(frame.size(), c.header + 4 + c.size) << c.size;
    EXPECT_EQ(frame[0], 0x82);
    EXPECT_EQ(frame[1], c.second) << c.size;
    EXPECT_EQ(Bytes(frame.begin() + static_cast<long>(c.header), frame.begin() + static_cast<long>(c.header) + 4),
              Bytes(kMask.begin(), kMask.end()));
    EXPECT_EQ(clientPayload(frame), std::string(payload.begin(), payload.end())) << c.size;
  }
}

TEST(WsFrame, AcceptValueIsTheRfcOne) {
  EXPECT_EQ(WsConn::computeWsAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

// The server's frames as the connection reads them, with what it answers.
TEST(WsReader, DeliversDataMessagesAndHandlesControlFrames) {
  struct Case {
    const char* name;
    std::vector<Bytes> reads;
    std::string data;
    std::string error;
    std::vector<std::string> pongs;
  };
  Bytes tooLarge{0x82, 127, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x01};
  Bytes negative{0x82, 127, 0x80, 0, 0, 0, 0, 0, 0, 0};
  Bytes split = serverFrame(0x82, "split across reads");
  const std::vector<Case> cases = {
      {"masked server frame", {serverFrame(0x82, "masked", {9, 8, 7, 6})}, "masked", "", {}},
      {"ping between fragments",
       {serverFrame(0x01, "hel"), serverFrame(0x89, "p1"), serverFrame(0x80, "lo")},
       "hello",
       "",
       {"p1"}},
      {"close ends the stream", {serverFrame(0x82, "ab"), serverFrame(0x88, ""), serverFrame(0x82, "never")}, "ab", "",
       {}},
      {"empty message skipped", {serverFrame(0x82, ""), serverFrame(0x82, "x")}, "x", "", {}},
      {"pong ignored", {serverFrame(0x8A, "late"), serverFrame(0x82, "y")}, "y", "", {}},
      {"frame across reads", {Bytes(split.begin(), split.begin() + 3), Bytes(split.begin() + 3, split.end())},
       "split across reads", "", {}},
      {"unsupported opcode", {serverFrame(0x83, "z")}, "", "ws: unsupported opcode 0x3", {}},
      {"frame over 16 MiB", {tooLarge}, "", "ws: frame too large or negative (16777217)", {}},
      {"length with the top bit", {negative}, "", "ws: frame too large or negative (-9223372036854775808)", {}},
      {"long ping", {serverFrame(0x89, std::string(126, 'p'))}, "",
       "ws: control frame fragmented or longer than 125 bytes", {}},
      {"cut inside a frame", {Bytes(split.begin(), split.begin() + 5)}, "", "unexpected EOF", {}},
  };
  for (const auto& c : cases) {
    auto inner = std::make_unique<MemoryConnection>();
    MemoryConnection* memory = inner.get();
    for (const auto& r : c.reads) memory->reads.push_back(r);
    asio::io_context io;
    WsConn ws(io.get_executor(), std::move(inner));
    const auto out = runCoroutineOn(io, readToEnd(ws, 4));
    EXPECT_EQ(out.data, c.data) << c.name;
    EXPECT_EQ(out.error, c.error) << c.name;
    std::vector<std::string> pongs;
    for (const auto& w : memory->writes) pongs.push_back(clientPayload(w, 0x0A));
    EXPECT_EQ(pongs, c.pongs) << c.name;
  }
}

TEST(WsReader, AMessageOverSixteenMebibytesInFragmentsIsRefused) {
  auto inner = std::make_unique<MemoryConnection>();
  inner->reads.push_back(serverFrame(0x02, std::string(9 << 20, 'a')));
  inner->reads.push_back(serverFrame(0x80, std::string(8 << 20, 'b')));
  asio::io_context io;
  WsConn ws(io.get_executor(), std::move(inner));
  const auto out = runCoroutineOn(io, readToEnd(ws, 65536));
  EXPECT_EQ(out.data, "");
  EXPECT_EQ(out.error, "ws: message too large (17825792 bytes)");
}

TEST(WsWriter, AnEmptyWriteSendsNothingAndEveryOtherIsOneMaskedFrame) {
  auto inner = std::make_unique<MemoryConnection>();
  MemoryConnection* memory = inner.get();
  asio::io_context io;
  WsConn ws(io.get_executor(), std::move(inner));
  ASSERT_TRUE(runCoroutineOn(io, ws.writeAll(asio::const_buffer())).ok());
  EXPECT_TRUE(memory->writes.empty());
  ASSERT_TRUE(runCoroutineOn(io, ws.writeAll(asio::buffer(std::string("abc")))).ok());
  ASSERT_TRUE(runCoroutineOn(io, ws.writeAll(asio::buffer(std::string("abc")))).ok());
  ASSERT_EQ(memory->writes.size(), 2u);
  EXPECT_EQ(clientPayload(memory->writes[0]), "abc");
  EXPECT_NE(memory->writes[0], memory->writes[1]) << "each frame has a fresh masking key";
  ws.close();
  const auto after = runCoroutineOn(io, ws.writeAll(asio::buffer(std::string("late"))));
  EXPECT_FALSE(after.ok());
  EXPECT_EQ(memory->writes.size(), 2u);
}

// The upgrade against a TLS server of our own on loopback.
class WsUpgrade : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SSL_CERT_FILE", browsertls::test::pki().ca().c_str(), 1); }
  static void TearDownTestSuite() { unsetenv("SSL_CERT_FILE"); }

  static std::string switching(const std::string& accept) {
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
           accept + "\r\n\r\n";
  }
  static std::unique_ptr<LoopbackTlsServer> server(std::function<void(LoopbackTlsServer::Stream&)> serve,
                                                   std::string alpn = {}) {
    const auto& pki = browsertls::test::pki();
    return std::make_unique<LoopbackTlsServer>(pki.cert("ec"), pki.key("ec"), std::move(serve), std::move(alpn));
  }
  static WsConn::Target target(const LoopbackTlsServer& s, const std::string& name = "127.0.0.1") {
    WsConn::Target t;
    t.host = "127.0.0.1";
    t.port = s.port();
    t.serverName = name;
    t.path = "/api/v2/data?ed=2048";
    return t;
  }
  Result<std::unique_ptr<WsConn>> dial(const WsConn::Target& t, const Config& config = {},
                                       const std::string& early = "") {
    const Bytes e = bytesOf(early);
    return runCoroutineOn(m_io, WsConn::NewWsConn(t, config, e));
  }

  asio::io_context m_io;
};

TEST_F(WsUpgrade, SendsTheRequestAndEarlyDataAndDeliversTheFrameThatCameWithTheAnswerFirst) {
  std::string head, early;
  auto s = server([&](LoopbackTlsServer::Stream& stream) {
    asio::streambuf rest;
    head = LoopbackTlsServer::readHead(stream, rest);
    const std::string key = LoopbackTlsServer::header(head, "Sec-WebSocket-Key");
    const Bytes first = serverFrame(0x82, "first");
    LoopbackTlsServer::write(stream, switching(WsConn::computeWsAccept(key)) + std::string(first.begin(), first.end()));
    Bytes frame(2 + 4 + 5);
    boost::system::error_code ec;
    const std::size_t buffered = asio::buffer_copy(asio::buffer(frame), rest.data());
    asio::read(stream, asio::buffer(frame.data() + buffered, frame.size() - buffered), ec);
    early = clientPayload(frame);
    const Bytes second = serverFrame(0x82, "second");
    LoopbackTlsServer::write(stream, std::string(second.begin(), second.end()));
    asio::read(stream, asio::buffer(frame), ec);  // until the client goes
  });
  auto ws = dial(target(*s, "127.0.0.1"), {}, "hello");
  ASSERT_TRUE(ws.ok()) << ws.error().message();
  const auto out = runCoroutineOn(m_io, [&]() -> asio::awaitable<std::string> {
    std::string got;
    std::vector<char> buffer(64);
    while (got.size() < 11) {
      auto n = co_await ws.value()->readSome(asio::buffer(buffer));
      if (!n || n.value() == 0) break;
      got.append(buffer.data(), n.value());
    }
    co_return got;
  }());
  ws.value()->close();
  s.reset();
  EXPECT_EQ(out, "firstsecond");
  EXPECT_EQ(early, "hello");
  const std::string key = LoopbackTlsServer::header(head, "Sec-WebSocket-Key");
  ASSERT_EQ(key.size(), 24u);
  unsigned char raw[18];
  EXPECT_EQ(EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(key.data()), 24), 18);
  EXPECT_EQ(head, "GET /api/v2/data?ed=2048 HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: Mozilla/5.0 Chrome/120\r\n"
                  "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " +
                      key + "\r\nSec-WebSocket-Version: 13\r\n\r\n");
}

// The ALPN list is the named browser's for a WebSocket: Chromium offers http/1.1 alone; Firefox
// keeps h2, and when the server takes it the WebSocket goes over a new connection offering
// http/1.1 alone, as Firefox retries it.
TEST_F(WsUpgrade, OffersWhatTheBrowserOffersAndRetriesWithoutH2WhereFirefoxWould) {
  struct Row {
    const char* fingerprint;
    std::vector<std::vector<std::string>> offered;
  };
  const Row rows[] = {
      {"chrome", {{"http/1.1"}}},
      {"safari", {{"http/1.1"}}},
      {"firefox", {{"h2", "http/1.1"}, {"http/1.1"}}},
  };
  for (const Row& r : rows) {
    auto s = server([&](LoopbackTlsServer::Stream& stream) {
      asio::streambuf rest;
      const std::string head = LoopbackTlsServer::readHead(stream, rest);
      LoopbackTlsServer::write(stream, switching(WsConn::computeWsAccept(LoopbackTlsServer::header(head, "Sec-WebSocket-Key"))));
      char byte = 0;
      boost::system::error_code ec;
      asio::read(stream, asio::buffer(&byte, 1), ec);  // until the client goes
    });
    s->preferAlpn({"h2", "http/1.1"});
    Config config;
    config.RealityFingerprint = r.fingerprint;
    auto ws = dial(target(*s), config);
    ASSERT_TRUE(ws.ok()) << r.fingerprint << ": " << ws.error().message();
    ws.value()->close();
    const auto offered = s->offeredAlpn();
    s.reset();
    EXPECT_EQ(offered, r.offered) << r.fingerprint;
  }
}

TEST_F(WsUpgrade, RefusesWhatIsNotAProperUpgrade) {
  std::string longBody = "  " + std::string(1998, 'x');
  struct Case {
    const char* name;
    std::string alpn;
    std::function<std::string(const std::string& key)> answer;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"accept value in other case", "",
       [](const std::string& key) {
         std::string a = WsConn::computeWsAccept(key);
         for (char& c : a) c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
         return switching(a);
       },
       "ws: invalid Sec-WebSocket-Accept header: \""},
      {"no accept value", "", [](const std::string&) { return switching("").replace(switching("").find("Sec-"), 22, ""); },
       "ws: invalid Sec-WebSocket-Accept header: \"\""},
      {"403 with a long body", "",
       [&](const std::string&) { return "HTTP/1.1 403 Forbidden\r\nContent-Length: 2000\r\n\r\n" + longBody; },
       "ws: server returned HTTP 403 Forbidden — body: \"" + std::string(510, 'x') + "\""},
      {"chunked 404", "",
       [](const std::string&) {
         return std::string("HTTP/1.1 404 Not Found\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nno ws\r\n0\r\n\r\n");
       },
       "ws: server returned HTTP 404 Not Found — body: \"no ws\""},
      {"http/1.1 by ALPN", "http/1.1",
       [](const std::string&) { return std::string("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n"); },
       "ws: server returned HTTP 400 Bad Request — body: \"\""},
      {"h2 by ALPN", "h2", [](const std::string& key) { return switching(WsConn::computeWsAccept(key)); },
       "ws TLS handshake with 127.0.0.1: server chose ALPN \"h2\" that was not offered"},
  };
  for (const auto& c : cases) {
    auto s = server(
        [&](LoopbackTlsServer::Stream& stream) {
          asio::streambuf rest;
          const std::string head = LoopbackTlsServer::readHead(stream, rest);
          LoopbackTlsServer::write(stream, c.answer(LoopbackTlsServer::header(head, "Sec-WebSocket-Key")));
          stream.next_layer().shutdown(asio::ip::tcp::socket::shutdown_send);
        },
        c.alpn);
    auto ws = dial(target(*s));
    ASSERT_FALSE(ws.ok()) << c.name;
    EXPECT_EQ(ws.error().message().substr(0, c.error.size()), c.error) << c.name << ": " << ws.error().message();
  }
}

TEST_F(WsUpgrade, TheCertificateIsCheckedByChainOrPinAndFailsClosed) {
  const auto& pki = browsertls::test::pki();
  struct Case {
    const char* name;
    std::string serverName;
    std::string pin;
    bool viaCdn;
    bool trustCa;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"chain for the server's address", "127.0.0.1", "", false, true, true},
      {"chain for the CDN's name", "server.test", "", true, true, true},
      {"no trusted root", "127.0.0.1", "", false, false, false},
      {"name the certificate lacks", "other.test", "", false, true, false},
      {"pin of the server's key", "cover.example", pki.pin("ec"), false, false, true},
      {"pin of another key", "127.0.0.1", pki.pin("rsa"), false, true, false},
      {"a CDN's certificate is never judged by the server's pin", "server.test", pki.pin("rsa"), true, true, true},
  };
  for (const auto& c : cases) {
    if (!c.trustCa) setenv("SSL_CERT_FILE", "/nonexistent", 1);
    auto s = server([](LoopbackTlsServer::Stream& stream) {
      asio::streambuf rest;
      const std::string head = LoopbackTlsServer::readHead(stream, rest);
      LoopbackTlsServer::write(stream, switching(WsConn::computeWsAccept(LoopbackTlsServer::header(head, "Sec-WebSocket-Key"))));
    });
    Config config;
    config.CertSpkiSha256 = c.pin;
    auto t = target(*s, c.serverName);
    t.viaCdn = c.viaCdn;
    auto ws = dial(t, config);
    setenv("SSL_CERT_FILE", pki.ca().c_str(), 1);
    EXPECT_EQ(ws.ok(), c.ok) << c.name << ": " << (ws.ok() ? "" : ws.error().message());
    if (ws.ok()) {
      ws.value()->close();
    } else {
      EXPECT_NE(ws.error().message().find("ws TLS handshake with " + c.serverName), std::string::npos)
          << ws.error().message();
    }
  }
}

// The dialer's WebSocket road: the request header is the first frame, the response header is
// removed, and values that would break the request head are refused before any connection.
TEST_F(WsUpgrade, TheDialerSendsTheRequestHeaderAsTheFirstMessage) {
  std::string first, path;
  auto s = server([&](LoopbackTlsServer::Stream& stream) {
    asio::streambuf rest;
    const std::string head = LoopbackTlsServer::readHead(stream, rest);
    path = head.substr(4, head.find(' ', 4) - 4);
    LoopbackTlsServer::write(stream, switching(WsConn::computeWsAccept(LoopbackTlsServer::header(head, "Sec-WebSocket-Key"))));
    Bytes frame(2 + 4 + 26);
    boost::system::error_code ec;
    const std::size_t buffered = asio::buffer_copy(asio::buffer(frame), rest.data());
    asio::read(stream, asio::buffer(frame.data() + buffered, frame.size() - buffered), ec);
    first = clientPayload(frame);
    Bytes answer = serverFrame(0x82, std::string("\0\0pong", 6));
    const Bytes close = serverFrame(0x88, "");
    answer.insert(answer.end(), close.begin(), close.end());
    LoopbackTlsServer::write(stream, std::string(answer.begin(), answer.end()));
    asio::read(stream, asio::buffer(frame), ec);
  });
  Config config;
  config.ServerAddress = "127.0.0.1";
  config.ServerPort = s->port();
  config.UUID = "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b";
  config.Transport = "ws";
  auto handler = NewVLESSHandler(config);
  ASSERT_TRUE(handler.ok());
  FlowDialer dialer(config, *handler.value());
  auto conn = runCoroutineOn(m_io, dialer.dialVLESS("tcp", "192.0.2.10:443", std::chrono::seconds(10)));
  ASSERT_TRUE(conn.ok()) << conn.error().message();
  const auto out = runCoroutineOn(m_io, readToEnd(*conn.value(), 64));
  EXPECT_EQ(out.data, "pong");
  conn.value()->close();
  s.reset();
  EXPECT_EQ(path, "/api/v2/data");
  const auto header = handler.value()->BuildRequestHeader("192.0.2.10", 443, kCommandTcp);
  ASSERT_TRUE(header.ok());
  EXPECT_EQ(first, std::string(header.value().begin(), header.value().end()));
}

TEST_F(WsUpgrade, ValuesThatWouldBreakTheRequestHeadAreRefusedBeforeAnyConnection) {
  auto s = server([](LoopbackTlsServer::Stream&) {});
  struct Case {
    const char* name;
    std::string transport, wsHost, wsPath;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"line break in the path", "ws", "", "/a\r\nX-Evil: 1", "ws path contains a line break"},
      {"space in the path", "ws", "", "/a b", "ws path has a character outside RFC 3986 paths"},
      {"relative path", "ws", "", "api", "ws path must start with '/'"},
      {"bad escape", "ws", "", "/a%zz", "ws path has a malformed percent escape"},
      {"line break in the CDN host", "cdn_ws", "cdn.test\r\nX: 1", "", "ws host contains a line break"},
      {"NUL in the CDN host", "cdn_ws", std::string("cdn\0.test", 9), "", "ws host contains a NUL byte"},
  };
  for (const auto& c : cases) {
    Config config;
    config.ServerAddress = "127.0.0.1";
    config.ServerPort = s->port();
    config.UUID = "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b";
    config.Transport = c.transport;
    config.WsHost = c.wsHost;
    config.WsPath = c.wsPath;
    auto handler = NewVLESSHandler(config);
    FlowDialer dialer(config, *handler.value());
    auto conn = runCoroutine(dialer.dialVLESS("tcp", "192.0.2.10:443", std::chrono::seconds(10)));
    ASSERT_FALSE(conn.ok()) << c.name;
    EXPECT_EQ(conn.error().message(), "dial server: ws connection failed: " + c.error) << c.name;
  }
  EXPECT_EQ(s->accepted(), 0);
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
