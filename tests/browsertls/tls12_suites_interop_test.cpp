#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include "browsertls/client_engine.h"
#include "tls_peers.h"

// Every TLS 1.2 suite that a template offers, each forced on a real server: a server (or a
// forger of its ServerHello) that picks any of them gets a finished handshake, as from the
// browser. OpenSSL's s_server has the ECDHE, RSA and AES suites; Debian's OpenSSL has no DHE,
// 3DES or RC4 suites, so those run against gnutls-serv.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

struct SuiteRow {
  const char* name;
  Fingerprint fp;
  Peer peer;
  const char* certKind;
  std::string cipher;  // s_server's -cipher, or a GnuTLS priority string
  uint16_t suite;
};

class Tls12EverySuite : public ::testing::TestWithParam<SuiteRow> {};

TEST_P(Tls12EverySuite, HandshakeAndEchoBothWays) {
  const SuiteRow& row = GetParam();
  Server server = row.peer == Peer::OpenSsl
                      ? startOpenSsl(row.certKind, {"-cipher", row.cipher}, false, "-tls1_2")
                      : startGnutls(row.certKind, row.cipher, {}, false, true);
  std::string reason;
  auto ec = withClient(clientConfig(row.fp), server.port, [&](Client& c) -> asio::awaitable<void> {
    EXPECT_EQ(c.engine().protocolVersion(), 0x0303);
    EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    // More than one record each way, so sequence numbers, IVs and stream state carry across
    // records (gnutls-serv logs what it echoes into a pipe nobody reads, so not much more).
    const std::string line(20001, 'c');
    co_await asio::async_write(c, asio::buffer(line + "\n"), asio::use_awaitable);
    if (row.peer == Peer::OpenSsl) {
      EXPECT_TRUE(server.process->waitFor(line.substr(0, 1000)));
      server.process->send(line + "\n");
    }
    std::string got;
    while (got.size() < line.size() + 1) got += co_await readLine(c);
    EXPECT_EQ(got, line + "\n");
  }, &reason);
  EXPECT_FALSE(ec) << reason;
}

std::string gnutls(const std::string& kx, const std::string& cipher, const std::string& mac) {
  return "NONE:+VERS-TLS1.2:+" + kx + ":+" + cipher + ":+" + mac + ":+SIGN-ALL:+SIGN-DSA-SHA1:+COMP-NULL:+GROUP-ALL";
}

INSTANTIATE_TEST_SUITE_P(
    Suites, Tls12EverySuite,
    ::testing::Values(
        // The Chrome family's CBC and RSA key exchange suites.
        SuiteRow{"Chrome120EcdheRsaAes128Cbc", Fingerprint::Chrome120, Peer::OpenSsl, "rsa", "ECDHE-RSA-AES128-SHA", 0xc013},
        SuiteRow{"Chrome133EcdheRsaAes256Cbc", Fingerprint::Chrome133, Peer::OpenSsl, "rsa", "ECDHE-RSA-AES256-SHA", 0xc014},
        SuiteRow{"Chrome120RsaAes128Gcm", Fingerprint::Chrome120, Peer::OpenSsl, "rsa", "AES128-GCM-SHA256", 0x009c},
        SuiteRow{"Chrome133RsaAes256Gcm", Fingerprint::Chrome133, Peer::OpenSsl, "rsa", "AES256-GCM-SHA384", 0x009d},
        SuiteRow{"Edge85RsaAes128Cbc", Fingerprint::Edge85, Peer::OpenSsl, "rsa", "AES128-SHA", 0x002f},
        SuiteRow{"Android11RsaAes256Cbc", Fingerprint::Android11, Peer::OpenSsl, "rsa", "AES256-SHA", 0x0035},
        // Firefox's ECDSA CBC suites.
        SuiteRow{"Firefox120EcdheEcdsaAes128Cbc", Fingerprint::Firefox120, Peer::OpenSsl, "ec", "ECDHE-ECDSA-AES128-SHA", 0xc009},
        SuiteRow{"Firefox120EcdheEcdsaAes256Cbc", Fingerprint::Firefox120, Peer::OpenSsl, "ec", "ECDHE-ECDSA-AES256-SHA", 0xc00a},
        // iOS's SHA-256 and SHA-384 CBC suites.
        SuiteRow{"IOS14EcdheEcdsaAes128CbcSha256", Fingerprint::IOS14, Peer::OpenSsl, "ec", "ECDHE-ECDSA-AES128-SHA256", 0xc023},
        SuiteRow{"IOS14EcdheEcdsaAes256CbcSha384", Fingerprint::IOS14, Peer::OpenSsl, "ec", "ECDHE-ECDSA-AES256-SHA384", 0xc024},
        SuiteRow{"IOS14EcdheRsaAes128CbcSha256", Fingerprint::IOS14, Peer::OpenSsl, "rsa", "ECDHE-RSA-AES128-SHA256", 0xc027},
        SuiteRow{"IOS14EcdheRsaAes256CbcSha384", Fingerprint::IOS14, Peer::OpenSsl, "rsa", "ECDHE-RSA-AES256-SHA384", 0xc028},
        SuiteRow{"IOS14RsaAes128CbcSha256", Fingerprint::IOS14, Peer::OpenSsl, "rsa", "AES128-SHA256", 0x003c},
        SuiteRow{"IOS14RsaAes256CbcSha256", Fingerprint::IOS14, Peer::OpenSsl, "rsa", "AES256-SHA256", 0x003d},
        // 3DES, as Safari and the 360 Browser offer it.
        SuiteRow{"Safari16EcdheEcdsa3Des", Fingerprint::Safari16, Peer::Gnutls, "ec", gnutls("ECDHE-ECDSA", "3DES-CBC", "SHA1"), 0xc008},
        SuiteRow{"Safari16EcdheRsa3Des", Fingerprint::Safari16, Peer::Gnutls, "rsa", gnutls("ECDHE-RSA", "3DES-CBC", "SHA1"), 0xc012},
        // The 360 Browser: every suite of its list.
        SuiteRow{"Browser360EcdheEcdsaAes256Cbc", Fingerprint::Browser360, Peer::OpenSsl, "ec", "ECDHE-ECDSA-AES256-SHA", 0xc00a},
        SuiteRow{"Browser360EcdheRsaAes256Cbc", Fingerprint::Browser360, Peer::OpenSsl, "rsa", "ECDHE-RSA-AES256-SHA", 0xc014},
        SuiteRow{"Browser360DheRsaAes256Cbc", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("DHE-RSA", "AES-256-CBC", "SHA1"), 0x0039},
        SuiteRow{"Browser360DheRsaAes256CbcSha256", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("DHE-RSA", "AES-256-CBC", "SHA256"), 0x006b},
        SuiteRow{"Browser360RsaAes256Cbc", Fingerprint::Browser360, Peer::OpenSsl, "rsa", "AES256-SHA", 0x0035},
        SuiteRow{"Browser360RsaAes256CbcSha256", Fingerprint::Browser360, Peer::OpenSsl, "rsa", "AES256-SHA256", 0x003d},
        SuiteRow{"Browser360EcdheEcdsaRc4", Fingerprint::Browser360, Peer::Gnutls, "ec", gnutls("ECDHE-ECDSA", "ARCFOUR-128", "SHA1"), 0xc007},
        SuiteRow{"Browser360EcdheEcdsaAes128Cbc", Fingerprint::Browser360, Peer::OpenSsl, "ec", "ECDHE-ECDSA-AES128-SHA", 0xc009},
        SuiteRow{"Browser360EcdheEcdsaAes128CbcSha256", Fingerprint::Browser360, Peer::OpenSsl, "ec", "ECDHE-ECDSA-AES128-SHA256", 0xc023},
        SuiteRow{"Browser360EcdheRsaRc4", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("ECDHE-RSA", "ARCFOUR-128", "SHA1"), 0xc011},
        SuiteRow{"Browser360EcdheRsaAes128Cbc", Fingerprint::Browser360, Peer::OpenSsl, "rsa", "ECDHE-RSA-AES128-SHA", 0xc013},
        SuiteRow{"Browser360EcdheRsaAes128CbcSha256", Fingerprint::Browser360, Peer::OpenSsl, "rsa", "ECDHE-RSA-AES128-SHA256", 0xc027},
        SuiteRow{"Browser360DheRsaAes128Cbc", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("DHE-RSA", "AES-128-CBC", "SHA1"), 0x0033},
        SuiteRow{"Browser360DheRsaAes128CbcSha256", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("DHE-RSA", "AES-128-CBC", "SHA256"), 0x0067},
        SuiteRow{"Browser360DheDssAes128Cbc", Fingerprint::Browser360, Peer::Gnutls, "dsa", gnutls("DHE-DSS", "AES-128-CBC", "SHA1"), 0x0032},
        SuiteRow{"Browser360RsaRc4Sha1", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("RSA", "ARCFOUR-128", "SHA1"), 0x0005},
        SuiteRow{"Browser360RsaRc4Md5", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("RSA", "ARCFOUR-128", "MD5"), 0x0004},
        SuiteRow{"Browser360RsaAes128Cbc", Fingerprint::Browser360, Peer::OpenSsl, "rsa", "AES128-SHA", 0x002f},
        SuiteRow{"Browser360RsaAes128CbcSha256", Fingerprint::Browser360, Peer::OpenSsl, "rsa", "AES128-SHA256", 0x003c},
        SuiteRow{"Browser360Rsa3Des", Fingerprint::Browser360, Peer::Gnutls, "rsa", gnutls("RSA", "3DES-CBC", "SHA1"), 0x000a}),
    [](const auto& row) { return std::string(row.param.name); });

// Each template's offered TLS 1.2 suites are all implemented: no suite of a hello is one a
// server could pick to tell this client from the browser.
TEST(Tls12EverySuite, EveryOfferedSuiteIsImplemented) {
  for (Fingerprint fp : {Fingerprint::Chrome100, Fingerprint::Chrome120, Fingerprint::Chrome133, Fingerprint::Firefox120,
                         Fingerprint::Safari16, Fingerprint::IOS14, Fingerprint::Android11, Fingerprint::Edge85,
                         Fingerprint::Browser360, Fingerprint::QQ11, Fingerprint::Randomized}) {
    for (uint16_t id : ClientHelloTemplate::forFingerprint(fp).cipherSuites) {
      if (id == kGrease || (id >> 8) == 0x13) continue;
      EXPECT_NE(Tls12Suite::find(id), nullptr) << fingerprintName(fp) << " offers 0x" << std::hex << id;
    }
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
