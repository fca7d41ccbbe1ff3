#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include "tls_peers.h"

// Full handshakes and echo round trips against GnuTLS's gnutls-serv.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

constexpr const char* kTls13Only = "NORMAL:-VERS-ALL:+VERS-TLS1.3";

struct GnutlsRow {
  const char* name;
  Fingerprint fp;
  const char* certKind;
  std::string priority;
  std::vector<std::string> alpnOffered;  // empty: the template's own list
  uint16_t suite;
  uint16_t group;
  bool retried;
  const char* alpn;  // what the server must pick from what we offer
};

class GnutlsInterop : public ::testing::TestWithParam<GnutlsRow> {};

TEST_P(GnutlsInterop, HandshakeAndEchoRoundTrip) {
  const GnutlsRow& row = GetParam();
  Server server = startGnutls(row.certKind, row.priority, {"--alpn", "h2", "--alpn", "http/1.1"});
  ClientConfig config = clientConfig(row.fp);
  if (!row.alpnOffered.empty()) config.helloTemplate.setAlpn(row.alpnOffered);
  std::string reason;
  auto ec = withClient(config, server.port, [&](Client& c) -> asio::awaitable<void> {
    EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    EXPECT_EQ(c.engine().keyExchangeGroup(), row.group);
    EXPECT_EQ(c.engine().retried(), row.retried);
    EXPECT_EQ(c.engine().alpn(), row.alpn);
    const std::string big(3000, 'b');  // more than one read of the echo
    co_await asio::async_write(c, asio::buffer("echo " + big + "\n"), asio::use_awaitable);
    EXPECT_EQ(co_await readLine(c), "echo " + big + "\n");
    co_await c.async_shutdown(asio::use_awaitable);
  }, &reason);
  EXPECT_FALSE(ec) << reason;
}

std::string only(const std::string& cipher) { return std::string(kTls13Only) + ":-CIPHER-ALL:+" + cipher; }

INSTANTIATE_TEST_SUITE_P(
    Rows, GnutlsInterop,
    ::testing::Values(
        GnutlsRow{"Chrome120Aes128", Fingerprint::Chrome120, "ec", only("AES-128-GCM"), {}, 0x1301, 0x001d, false, "h2"},
        GnutlsRow{"Firefox120Aes256Rsa", Fingerprint::Firefox120, "rsa", only("AES-256-GCM"), {}, 0x1302, 0x001d,
                  false, "h2"},
        GnutlsRow{"Safari16ChaCha20", Fingerprint::Safari16, "ec", only("CHACHA20-POLY1305"), {}, 0x1303, 0x001d,
                  false, "h2"},
        // GnuTLS 3.7 has no X25519MLKEM768, so the hybrid hello falls back to its X25519 share.
        GnutlsRow{"Chrome133HybridFallsBack", Fingerprint::Chrome133, "rsa", only("AES-128-GCM"), {}, 0x1301, 0x001d,
                  false, "h2"},
        GnutlsRow{"RetryForcedToP256", Fingerprint::Chrome120, "ec",
                  std::string(kTls13Only) + ":-CIPHER-ALL:+AES-128-GCM:-GROUP-ALL:+GROUP-SECP256R1", {}, 0x1301,
                  0x0017, true, "h2"},
        GnutlsRow{"Http11TunnelOffersOnlyHttp11", Fingerprint::Chrome120, "ec", only("AES-128-GCM"), {"http/1.1"},
                  0x1301, 0x001d, false, "http/1.1"}),
    [](const auto& row) { return std::string(row.param.name); });

// A server that insists on a protocol we do not offer ends the handshake; nothing is accepted.
TEST(GnutlsInterop, ServerWithoutOurAlpnFailsTheHandshake) {
  Server server = startGnutls("ec", kTls13Only, {"--alpn", "h2", "--alpn-fatal"});
  ClientConfig config = clientConfig(Fingerprint::Chrome120);
  config.helloTemplate.setAlpn({"http/1.1"});
  std::string reason;
  auto ec = withClient(config, server.port, {}, &reason);
  EXPECT_EQ(ec, Errc::TlsFailure);
  EXPECT_NE(reason.find("server sent alert 120"), std::string::npos) << reason;
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
