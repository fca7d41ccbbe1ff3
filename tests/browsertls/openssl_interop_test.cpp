#include <gtest/gtest.h>

#include <algorithm>

#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "tls_peers.h"

namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

struct SuiteRow {
  Fingerprint fp;
  const char* suiteName;
  uint16_t suite;  // 0: any suite the hello offers
  const char* certKind;
};

class OpenSslInterop : public ::testing::TestWithParam<SuiteRow> {};

TEST_P(OpenSslInterop, HandshakeAndEchoRoundTrip) {
  const SuiteRow& row = GetParam();
  Server server = startOpenSsl(row.certKind, {"-ciphersuites", row.suiteName});
  std::string reason;
  ClientConfig config = clientConfig(row.fp);
  const std::vector<uint16_t>& offered = config.helloTemplate.cipherSuites;
  auto ec = withClient(config, server.port, [&](Client& c) -> asio::awaitable<void> {
    if (row.suite != 0) {
      EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    } else {
      EXPECT_NE(std::find(offered.begin(), offered.end(), c.engine().cipherSuite()), offered.end());
    }
    co_await asio::async_write(c, asio::buffer(std::string("ping from client\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("ping from client"));
    server.process->send("pong from server\n");
    EXPECT_EQ(co_await readLine(c), "pong from server\n");
    EXPECT_GE(c.engine().ticketsReceived(), 1u);
    co_await c.async_shutdown(asio::use_awaitable);
  }, &reason);
  EXPECT_FALSE(ec) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Suites, OpenSslInterop,
    ::testing::Values(SuiteRow{Fingerprint::Chrome120, "TLS_AES_128_GCM_SHA256", 0x1301, "ec"},
                      SuiteRow{Fingerprint::Chrome100, "TLS_AES_256_GCM_SHA384", 0x1302, "rsa"},
                      SuiteRow{Fingerprint::Firefox120, "TLS_CHACHA20_POLY1305_SHA256", 0x1303, "ec"},
                      SuiteRow{Fingerprint::Chrome133, "TLS_AES_128_GCM_SHA256", 0x1301, "rsa"},
                      SuiteRow{Fingerprint::Safari16, "TLS_AES_256_GCM_SHA384", 0x1302, "ec"},
                      SuiteRow{Fingerprint::IOS14, "TLS_CHACHA20_POLY1305_SHA256", 0x1303, "rsa"},
                      SuiteRow{Fingerprint::Edge85, "TLS_AES_128_GCM_SHA256", 0x1301, "ec"},
                      SuiteRow{Fingerprint::QQ11, "TLS_AES_128_GCM_SHA256", 0x1301, "ec"},
                      // A randomized hello may leave out any TLS 1.3 suite but its first, so the
                      // server takes all three and must pick one the hello offers.
                      SuiteRow{Fingerprint::Randomized,
                               "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256", 0,
                               "rsa"}),
    [](const auto& row) { return testName(fingerprintName(row.param.fp) + "_" + row.param.suiteName); });

TEST(OpenSslInterop, HelloRetryRequestForcedByGroups) {
  Server server = startOpenSsl("ec", {"-groups", "P-256"});
  bool retried = false;
  uint16_t group = 0;
  auto ec = withClient(clientConfig(Fingerprint::Chrome120), server.port, [&](Client& c) -> asio::awaitable<void> {
    retried = c.engine().retried();
    group = c.engine().keyExchangeGroup();
    co_await asio::async_write(c, asio::buffer(std::string("after retry\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("after retry"));
  });
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_TRUE(retried);
  EXPECT_EQ(group, 0x0017);
}

TEST(OpenSslInterop, ClientKeyUpdateAndCloseNotify) {
  Server server = startOpenSsl("ec", {});
  auto ec = withClient(clientConfig(Fingerprint::Chrome120), server.port, [&](Client& c) -> asio::awaitable<void> {
    // The server must be past its handshake before it can update keys.
    co_await asio::async_write(c, asio::buffer(std::string("ready\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("ready"));
    c.engine().updateKeys();
    co_await asio::async_write(c, asio::buffer(std::string("after second update\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("after second update"));
    server.process->send("Q\n");  // close_notify and end
    char b[16];
    auto [rec, n] = co_await c.async_read_some(asio::buffer(b), asio::as_tuple(asio::use_awaitable));
    EXPECT_EQ(rec, asio::error::eof);
    EXPECT_EQ(n, 0u);
  });
  EXPECT_FALSE(ec) << ec.message();
}

struct ServerUpdateRow {
  const char* command;  // s_server's stdin command
  bool requested;       // the server asks us to update too
};

class ServerKeyUpdate : public ::testing::TestWithParam<ServerUpdateRow> {};

// The server updates its keys (and may ask us to); data flows both ways under the new keys.
TEST_P(ServerKeyUpdate, IsFollowedAndAnswered) {
  Server server = startOpenSsl("ec", {"-msg"});
  auto ec = withClient(clientConfig(Fingerprint::Chrome120), server.port, [&](Client& c) -> asio::awaitable<void> {
    co_await asio::async_write(c, asio::buffer(std::string("ready\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("ready"));
    server.process->send(std::string(GetParam().command) + "\n");
    EXPECT_TRUE(server.process->waitFor(">>> TLS 1.3, Handshake [length 0005], KeyUpdate"));
    server.process->send("under new server keys\n");
    EXPECT_EQ(co_await readLine(c), "under new server keys\n");
    EXPECT_EQ(c.engine().keyUpdatesReceived(), 1u);
    co_await asio::async_write(c, asio::buffer(std::string("client after update\n")), asio::use_awaitable);
    // Our answer, when asked for, goes out ahead of this data and the server takes it.
    std::string before;
    EXPECT_TRUE(server.process->waitFor("client after update", &before));
    EXPECT_EQ(before.find("<<< TLS 1.3, Handshake [length 0005], KeyUpdate") != std::string::npos,
              GetParam().requested)
        << before;
  });
  EXPECT_FALSE(ec) << ec.message();
}

INSTANTIATE_TEST_SUITE_P(Commands, ServerKeyUpdate,
                         ::testing::Values(ServerUpdateRow{"k", false}, ServerUpdateRow{"K", true}),
                         [](const auto& row) { return row.param.requested ? "Requested" : "NotRequested"; });

// A lower stream that writes in 7-byte pieces and reads at most 3 bytes at a time, as a
// ClientHello fragmenter would, to show that the TLS stream stacks over any async stream.
class Fragmenting {
 public:
  using executor_type = tcp::socket::executor_type;
  explicit Fragmenting(asio::io_context& io) : m_socket(io) {}
  executor_type get_executor() { return m_socket.get_executor(); }
  tcp::socket& socket() { return m_socket; }
  template <class Buffers, class Token>
  auto async_read_some(const Buffers& b, Token&& token) {
    auto first = *asio::buffer_sequence_begin(b);
    return m_socket.async_read_some(asio::buffer(first.data(), std::min<size_t>(first.size(), 3)),
                                    std::forward<Token>(token));
  }
  template <class Buffers, class Token>
  auto async_write_some(const Buffers& b, Token&& token) {
    auto first = *asio::buffer_sequence_begin(b);
    ++writes;
    return m_socket.async_write_some(asio::buffer(first.data(), std::min<size_t>(first.size(), 7)),
                                     std::forward<Token>(token));
  }
  int writes = 0;

 private:
  tcp::socket m_socket;
};

TEST(OpenSslInterop, StacksOverAFragmentingLowerStream) {
  Server server = startOpenSsl("ec", {});
  asio::io_context io;
  TlsStream<Fragmenting> client(clientConfig(Fingerprint::Chrome133), io);
  client.next_layer().socket().connect({asio::ip::address_v4::loopback(), server.port});
  bool echoed = false;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        co_await client.async_handshake(asio::use_awaitable);
        co_await asio::async_write(client, asio::buffer(std::string("through pieces\n")), asio::use_awaitable);
        echoed = server.process->waitFor("through pieces");
      },
      [](std::exception_ptr e) {
        if (e) std::rethrow_exception(e);
      });
  io.run();
  EXPECT_TRUE(echoed) << client.lastError();
  EXPECT_GT(client.next_layer().writes, 200);  // the 1.7 KB hello alone takes over 240 pieces
}

struct CertRow {
  const char* name;
  std::function<void(CertificatePolicy&)> policy;
  const char* error;  // empty: the handshake must succeed
};

class CertificateChecks : public ::testing::TestWithParam<CertRow> {};

TEST_P(CertificateChecks, PinOrChainDecides) {
  Server server = startOpenSsl("ec", {});
  ClientConfig config = clientConfig(Fingerprint::Chrome120);
  GetParam().policy(config.certificates);
  std::string reason;
  auto ec = withClient(config, server.port, {}, &reason);
  if (std::string(GetParam().error).empty()) {
    EXPECT_FALSE(ec) << reason;
  } else {
    EXPECT_EQ(ec, Errc::TlsFailure);
    EXPECT_NE(reason.find(GetParam().error), std::string::npos) << reason;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Policies, CertificateChecks,
    ::testing::Values(
        CertRow{"PinForAnotherName",
                [](CertificatePolicy& p) {
                  p.pinSha256 = pki().pin("ec");
                  p.verifyName = "not-the-cert-name.invalid";
                  p.caFile = "/nonexistent";
                },
                ""},
        CertRow{"WrongPin", [](CertificatePolicy& p) { p.pinSha256 = pki().pin("rsa"); },
                "server cert SPKI does not match pinned fingerprint"},
        CertRow{"ChainWithIpSan", [](CertificatePolicy& p) { p.verifyName = "127.0.0.1"; }, ""},
        CertRow{"ChainWithDnsSan", [](CertificatePolicy& p) { p.verifyName = "server.test"; }, ""},
        CertRow{"ChainForTheCoverNameFails", [](CertificatePolicy& p) { p.verifyName = "cover.example.com"; },
                "certificate verify failed"},
        CertRow{"OtherIpFails", [](CertificatePolicy& p) { p.verifyName = "127.0.0.2"; }, "certificate verify failed"},
        CertRow{"SystemRootsRefuseTestCa", [](CertificatePolicy& p) { p.caFile.clear(); },
                "certificate verify failed"}),
    [](const auto& row) { return std::string(row.param.name); });

// The system-root path proper: OpenSSL's default trust file is pointed at the test CA (as an
// administrator's added root would be), and the leaf is verified for its IP-address SAN.
TEST(CertificateChecks, SystemRootsVerifyAnIpAddressSan) {
  Server server = startOpenSsl("rsa", {});
  ClientConfig config = clientConfig(Fingerprint::Chrome120, "127.0.0.1");
  config.certificates.caFile.clear();
  setenv("SSL_CERT_FILE", pki().ca().c_str(), 1);
  std::string reason;
  auto ec = withClient(config, server.port, {}, &reason);
  unsetenv("SSL_CERT_FILE");
  EXPECT_FALSE(ec) << reason;
}

TEST(StreamCancellation, HandshakeDeadlineCancelsASilentServer) {
  using namespace asio::experimental::awaitable_operators;
  asio::io_context io;
  tcp::acceptor silent(io, {asio::ip::address_v4::loopback(), 0});
  tcp::socket held(io);
  silent.async_accept(held, [](boost::system::error_code) {});
  Client client(clientConfig(Fingerprint::Chrome120), io);
  bool timedOut = false;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        co_await client.next_layer().async_connect(silent.local_endpoint(), asio::use_awaitable);
        asio::steady_timer deadline(io, std::chrono::milliseconds(50));
        auto which = co_await (client.async_handshake(asio::as_tuple(asio::use_awaitable)) ||
                               deadline.async_wait(asio::use_awaitable));
        timedOut = which.index() == 1;
      },
      asio::detached);
  io.run();
  EXPECT_TRUE(timedOut);
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
