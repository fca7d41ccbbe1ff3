#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <string>
#include <vector>

#include "brelmvless/flow_dialer.h"
#include "brelmvless/mimicry_conn.h"
#include "brelmvless/mimicry_tunnel_conn.h"
#include "brelmvless/vless_handler.h"
#include "loopback_tls_server.h"
#include "memory_connection.h"
#include "run_coroutine.h"
#include "tls_peers.h"

namespace brelmvless {
namespace BRELM_TEST_FILE {

namespace asio = boost::asio;
using browsertls::test::pki;
using testing::LoopbackTlsServer;
using testing::MemoryConnection;
using testing::runCoroutineOn;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string textOf(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Reads with buffers of `chunk` bytes until the end, giving each read's count; the error, if any,
// after the counts.
template <class Conn>
std::pair<std::vector<std::size_t>, std::string> readCounts(asio::io_context& io, Conn& conn, std::size_t chunk) {
  return runCoroutineOn(io, [&]() -> asio::awaitable<std::pair<std::vector<std::size_t>, std::string>> {
    std::vector<std::size_t> counts;
    Bytes buffer(chunk);
    for (;;) {
      auto n = co_await conn.readSome(asio::buffer(buffer));
      if (!n) co_return std::pair{counts, n.error().message()};
      if (n.value() == 0) co_return std::pair{counts, std::string()};
      counts.push_back(n.value());
    }
  }());
}

// What a server sent, as the chunk reader sees it.
TEST(MimicryChunks, ChunksAreReadWhateverTheBufferAndMalformedSizesRefused) {
  struct Case {
    const char* name;
    std::string stream;
    std::size_t chunk;
    std::vector<std::size_t> counts;
    std::string error;
  };
  const std::string big(40000, 'b');
  const std::vector<Case> cases = {
      {"40,000 bytes through 32,768", "9c40\r\n" + big + "\r\n3\r\nabc\r\n0\r\n\r\n", 32768, {32768, 7232, 3}, ""},
      {"extension after the size", "1a;name=value\r\n" + std::string(26, 'e') + "\r\n0\r\n\r\n", 100, {26}, ""},
      {"blank lines between chunks", "\r\n\r\n2\r\nhi\r\n\r\n1\r\n!\r\n0\r\n\r\n", 100, {2, 1}, ""},
      {"not a size", "zz\r\n", 100, {}, "invalid chunk size: zz"},
      {"cut inside a chunk", "10\r\nshort", 100, {}, "unexpected EOF"},
  };
  for (const auto& c : cases) {
    asio::io_context io;
    auto inner = std::make_unique<MemoryConnection>();
    inner->reads.push_back(bytesOf(c.stream));
    MimicryConn conn(io.get_executor(), std::move(inner));
    const auto [counts, error] = readCounts(io, conn, c.chunk);
    EXPECT_EQ(counts, c.counts) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(MimicryChunks, AWriteIsOneChunkAndAnEmptyOneSendsNothing) {
  asio::io_context io;
  auto inner = std::make_unique<MemoryConnection>();
  MemoryConnection* memory = inner.get();
  MimicryConn conn(io.get_executor(), std::move(inner));
  const Bytes data(300, 'p');
  ASSERT_TRUE(runCoroutineOn(io, conn.writeAll(asio::const_buffer())).ok());
  EXPECT_TRUE(memory->writes.empty()) << "an empty write must not end the body";
  ASSERT_TRUE(runCoroutineOn(io, conn.writeAll(asio::buffer(data))).ok());
  ASSERT_TRUE(runCoroutineOn(io, conn.closeWrite()).ok());
  ASSERT_EQ(memory->writes.size(), 2u);
  EXPECT_EQ(textOf(memory->writes[0]), "12c\r\n" + std::string(300, 'p') + "\r\n");
  EXPECT_EQ(textOf(memory->writes[1]), "0\r\n\r\n");
  EXPECT_FALSE(runCoroutineOn(io, conn.writeAll(asio::buffer(data))).ok()) << "nothing goes after the body's end";
}

TEST(MimicryProfiles, NamesMatchExactlyAndTheHostOverridesBoth) {
  Config c;
  c.MimicryType = "Teams";
  EXPECT_EQ(MimicryConn::profileFor(c).Name, "https");
  c.MimicryType = "teams";
  EXPECT_EQ(MimicryConn::profileFor(c).Path, "/api/chats/messages");
  c.MimicryHost = "front.example";
  const auto p = MimicryConn::profileFor(c);
  EXPECT_EQ(p.SNI, "front.example");
  EXPECT_EQ(p.Host, "front.example");
  EXPECT_EQ(p.Path, "/api/chats/messages");
  EXPECT_EQ(getMimicryProfile("teams").Host, "teams.microsoft.com") << "the table itself stays";
  for (int i = 0; i < 200; ++i) {
    const int n = randomInt(16, 64);
    EXPECT_TRUE(n >= 16 && n < 64) << n;
  }
  EXPECT_EQ(randomInt(5, 5), 5);
}

// The tunnel's frames over scripted server bytes.
TEST(MimicryTunnelFrames, FramesAreCutAndReadAsTheLengthsSay) {
  asio::io_context io;
  auto inner = std::make_unique<MemoryConnection>();
  MemoryConnection* memory = inner.get();
  std::string stream;
  const auto frame = [](std::size_t n, char fill) {
    return std::string{static_cast<char>(n >> 8), static_cast<char>(n)} + std::string(n, fill);
  };
  stream += frame(1000, 'a') + frame(0, 0) + frame(5, 'b') + frame(0, 0) + frame(0, 0) + frame(3, 'c');
  inner->reads.push_back(bytesOf(stream));
  MimicryTunnelConn conn(io.get_executor(), std::move(inner));
  const auto [counts, error] = readCounts(io, conn, 100);
  EXPECT_EQ(counts, (std::vector<std::size_t>{100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 5}));
  EXPECT_EQ(error, "");

  const Bytes data(70000, 'w');
  ASSERT_TRUE(runCoroutineOn(io, conn.writeAll(asio::buffer(data))).ok());
  ASSERT_TRUE(runCoroutineOn(io, conn.writeAll(asio::const_buffer())).ok());
  ASSERT_EQ(memory->writes.size(), 2u);
  EXPECT_EQ(memory->writes[0].size(), 2u + 65535u);
  EXPECT_EQ(memory->writes[0][0], 0xFF);
  EXPECT_EQ(memory->writes[0][1], 0xFF);
  EXPECT_EQ(memory->writes[1].size(), 2u + 4465u);
  EXPECT_EQ((memory->writes[1][0] << 8) | memory->writes[1][1], 4465);
}

TEST(MimicryTunnelRequest, TheHeadIsExactAndCarriesNoUserId) {
  Config c;
  c.ServerAddress = "vpn.example";
  c.AuthToken = "eyJhbGciOi.token";
  c.UUID = "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b";
  c.MimicryType = "Zoom";
  const auto protocol = MimicryTunnelConn::protocolOf(c);
  ASSERT_TRUE(protocol.ok());
  EXPECT_EQ(protocol.value(), "zoom");
  const std::string sid = "0123abcd-0000-1111-2222-333344445555";
  EXPECT_EQ(MimicryTunnelConn::buildMimicryRequest(c, protocol.value(), sid),
            "POST /vless/tunnel?protocol=zoom HTTP/1.1\r\nHost: vpn.example\r\nAuthorization: Bearer eyJhbGciOi.token\r\n"
            "X-VPN-Type: vless\r\nX-Protocol: zoom\r\nUser-Agent: zoom.us/5.13.0 (Android 14; phone)\r\n"
            "X-Zoom-Session: " + sid + "\r\nX-Zoom-Platform: Android\r\nX-Zoom-Device-Type: phone\r\n"
            "Content-Type: application/octet-stream\r\nConnection: keep-alive\r\n\r\n");
  c.MimicryType.clear();
  EXPECT_EQ(MimicryTunnelConn::protocolOf(c).value(), "https");
  EXPECT_NE(MimicryTunnelConn::buildMimicryRequest(c, "https", sid).find("Mobile Safari/537.36\r\n"), std::string::npos);
  const std::string id = MimicryTunnelConn::newMimicrySessionID();
  ASSERT_EQ(id.size(), 36u);
  for (std::size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-') << id;
  EXPECT_NE(id, MimicryTunnelConn::newMimicrySessionID());
}

// Against a TLS server of our own on loopback that answers as the test says.
class MimicryServers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SSL_CERT_FILE", pki().ca().c_str(), 1); }
  static void TearDownTestSuite() { unsetenv("SSL_CERT_FILE"); }

  // A server that records the head and server name, answers `answer` and then `after`.
  std::unique_ptr<LoopbackTlsServer> server(const std::string& answer, const std::string& after = "") {
    return std::make_unique<LoopbackTlsServer>(pki().cert("ec"), pki().key("ec"),
                                               [this, answer, after](LoopbackTlsServer::Stream& stream) {
                                                 const char* name = SSL_get_servername(stream.native_handle(),
                                                                                       TLSEXT_NAMETYPE_host_name);
                                                 m_sni = name ? name : "";
                                                 asio::streambuf rest;
                                                 m_head = LoopbackTlsServer::readHead(stream, rest);
                                                 LoopbackTlsServer::write(stream, answer + after);
                                                 Bytes more(4096);
                                                 boost::system::error_code ec;
                                                 stream.read_some(asio::buffer(more), ec);
                                               });
  }
  Config config(const LoopbackTlsServer& s) const {
    Config c;
    c.ServerAddress = "127.0.0.1";
    c.ServerPort = s.port();
    c.TunnelPort = s.port();
    c.UUID = "5b7e1c2d-8a94-4f03-b6e1-2c3d4e5f6a7b";
    c.AuthToken = "secret-token";
    c.CertSpkiSha256 = pki().pin("ec");
    return c;
  }

  asio::io_context m_io;
  std::string m_head, m_sni;
};

TEST_F(MimicryServers, TheMimicryRequestIsExactAndItsIdsAreFresh) {
  auto s = server("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "5\r\nhello\r\n0\r\n\r\n");
  Config c = config(*s);
  c.MimicryType = "google";
  auto conn = runCoroutineOn(m_io, MimicryConn::NewMimicryConn("127.0.0.1", s->port(), c));
  ASSERT_TRUE(conn.ok()) << conn.error().message();
  const auto [counts, error] = readCounts(m_io, *conn.value(), 64);
  EXPECT_EQ(counts, (std::vector<std::size_t>{5}));
  conn.value()->close();
  s.reset();
  EXPECT_EQ(m_sni, "www.google.com");
  const std::string sid = LoopbackTlsServer::header(m_head, "X-Session-Id");
  const std::string rid = LoopbackTlsServer::header(m_head, "X-Request-Id");
  EXPECT_EQ(m_head, MimicryConn::requestHead(getMimicryProfile("google"), sid, rid));
  unsigned char raw[128];
  const int sidBytes = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(sid.data()), static_cast<int>(sid.size()));
  EXPECT_EQ(sidBytes, 18) << "16 random bytes, padded";
  EXPECT_EQ(m_head.find("NWI3ZTFjMmQ"), std::string::npos) << "the user id's base64 must not appear";
  const int ridBytes = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(rid.data()), static_cast<int>(rid.size()));
  EXPECT_GE(ridBytes, 16);
}

TEST_F(MimicryServers, RefusalsAndUnverifiedServersEndTheSetUp) {
  struct Case {
    const char* name;
    std::string answer;
    std::string pin;
    std::string mimicryHost;
    std::string error;
    bool headSent;
  };
  const std::vector<Case> cases = {
      {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", pki().pin("ec"), "",
       "HTTP CONNECT failed: unexpected status: 404 404 Not Found", true},
      {"pin of another key", "HTTP/1.1 200 OK\r\n\r\n", pki().pin("rsa"), "",
       "TLS handshake with www.microsoft.com: server cert SPKI does not match pinned fingerprint", false},
      {"cover name without a pin", "HTTP/1.1 200 OK\r\n\r\n", "", "",
       "TLS handshake with www.microsoft.com: certificate verify failed", false},
      {"the server's own name verified by its chain", "HTTP/1.1 200 OK\r\n\r\n", "", "server.test", "", true},
  };
  for (const auto& c : cases) {
    m_head.clear();
    auto s = server(c.answer);
    Config cfg = config(*s);
    cfg.CertSpkiSha256 = c.pin;
    cfg.MimicryHost = c.mimicryHost;
    auto conn = runCoroutineOn(m_io, MimicryConn::NewMimicryConn("127.0.0.1", s->port(), cfg));
    if (conn.ok()) conn.value()->close();
    s.reset();
    EXPECT_EQ(conn.ok() ? "" : conn.error().message().substr(0, c.error.size()), c.error) << c.name;
    EXPECT_EQ(!m_head.empty(), c.headSent) << c.name;
  }
}

TEST_F(MimicryServers, TheTunnelTakesOnlyA200AndReadsTheFramesThatCameWithIt) {
  struct Case {
    const char* name;
    std::string status;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"200 with any reason", "HTTP/1.1 200 Connection established", ""},
      {"HTTP/1.0 200", "HTTP/1.0 200 OK", ""},
      {"101", "HTTP/1.1 101 Switching Protocols", "mimicry tunnel: server returned \"HTTP/1.1 101 Switching Protocols\""},
      {"HTTP/2", "HTTP/2 200", "mimicry tunnel: server returned \"HTTP/2 200\""},
      {"2000 is not 200", "HTTP/1.1 2000 OK", "mimicry tunnel: server returned \"HTTP/1.1 2000 OK\""},
  };
  for (const auto& c : cases) {
    auto s = server(c.status + "\r\nX-Other: 1\r\n\r\n", std::string("\0\3abc\0\0\0\0", 9));
    Config cfg = config(*s);
    cfg.MimicryHost = "front.example";
    auto conn = runCoroutineOn(m_io, MimicryTunnelConn::NewMimicryTunnelConn(cfg));
    if (!c.error.empty()) {
      ASSERT_FALSE(conn.ok()) << c.name;
      EXPECT_EQ(conn.error().message(), c.error) << c.name;
      continue;
    }
    ASSERT_TRUE(conn.ok()) << c.name << ": " << conn.error().message();
    const auto [counts, error] = readCounts(m_io, *conn.value(), 64);
    EXPECT_EQ(counts, (std::vector<std::size_t>{3})) << c.name;
    conn.value()->close();
    s.reset();
    EXPECT_EQ(m_sni, "front.example") << c.name;
    EXPECT_EQ(LoopbackTlsServer::header(m_head, "Host"), "127.0.0.1") << c.name;
    EXPECT_EQ(LoopbackTlsServer::header(m_head, "X-VLESS-UUID"), "") << c.name;
  }
}

TEST_F(MimicryServers, UnsafeRecordValuesAndUnverifiedServersNeverSeeTheToken) {
  struct Case {
    const char* name;
    std::string type, token, pin;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"line break in the type", "zo\r\nom", "t", pki().pin("ec"), "mimicry tunnel: MimicryType contains a line break"},
      {"space in the type", "zo om", "t", pki().pin("ec"), "mimicry tunnel: MimicryType may hold only a-z, 0-9, '_' and '-'"},
      {"line break in the token", "zoom", "t\r\nX-Evil: 1", pki().pin("ec"), "mimicry tunnel: AuthToken contains a line break"},
      {"pin of another key", "zoom", "t", pki().pin("rsa"),
       "mimicry tunnel: TLS handshake with 127.0.0.1: server cert SPKI does not match pinned fingerprint"},
  };
  for (const auto& c : cases) {
    m_head.clear();
    auto s = server("HTTP/1.1 200 OK\r\n\r\n");
    Config cfg = config(*s);
    cfg.MimicryType = c.type;
    cfg.AuthToken = c.token;
    cfg.CertSpkiSha256 = c.pin;
    auto conn = runCoroutineOn(m_io, MimicryTunnelConn::NewMimicryTunnelConn(cfg));
    const int accepted = s->accepted();
    s.reset();
    ASSERT_FALSE(conn.ok()) << c.name;
    EXPECT_EQ(conn.error().message(), c.error) << c.name;
    EXPECT_EQ(m_head, "") << c.name << ": the request (and its token) went out";
    if (std::string(c.name).find("pin") == std::string::npos) {
      EXPECT_EQ(accepted, 0) << c.name;
    }
  }
}

// The dialer's mimicry roads: the VLESS header goes inside the stream after the head.
TEST_F(MimicryServers, TheDialerSendsTheRequestHeaderInsideTheMimicryStream) {
  struct Case {
    const char* name;
    bool tunnel;
  };
  for (const Case& c : {Case{"mimicry connection", false}, Case{"mimicry tunnel", true}}) {
    std::string after;
    auto s = std::make_unique<LoopbackTlsServer>(pki().cert("ec"), pki().key("ec"), [&](LoopbackTlsServer::Stream& stream) {
      asio::streambuf rest;
      m_head = LoopbackTlsServer::readHead(stream, rest);
      LoopbackTlsServer::write(stream, "HTTP/1.1 200 OK\r\n\r\n");
      Bytes more(64);
      boost::system::error_code ec;
      const std::size_t n = asio::read(stream, asio::buffer(more.data() + rest.size(), 26 + 6 - rest.size()), ec);
      asio::buffer_copy(asio::buffer(more), rest.data());
      after = std::string(more.begin(), more.begin() + static_cast<long>(rest.size() + n));
      stream.read_some(asio::buffer(more), ec);
    });
    Config cfg = config(*s);
    cfg.MimicryEnabled = !c.tunnel;
    cfg.UseMimicryTunnel = c.tunnel;
    auto handler = NewVLESSHandler(cfg);
    FlowDialer dialer(cfg, *handler.value());
    auto conn = runCoroutineOn(m_io, dialer.dialVLESS("tcp", "192.0.2.10:443", std::chrono::seconds(10)));
    ASSERT_TRUE(conn.ok()) << c.name << ": " << conn.error().message();
    conn.value()->close();
    s.reset();
    const auto header = handler.value()->BuildRequestHeader("192.0.2.10", 443, kCommandTcp).value();
    const std::string expected = c.tunnel ? std::string("\0\x1a", 2) + textOf(header) : "1a\r\n" + textOf(header) + "\r\n";
    EXPECT_EQ(after.substr(0, expected.size()), expected) << c.name;
    EXPECT_EQ(m_head.rfind(c.tunnel ? "POST /vless/tunnel?protocol=https " : "POST /api/v1/stream ", 0), 0u) << c.name;
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvless
