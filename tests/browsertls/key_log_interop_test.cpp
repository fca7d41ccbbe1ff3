/*
 * Compares the key log lines the client emits with those an OpenSSL or GnuTLS server writes for
 * the same connection. Each row starts one server limited to a given version and cipher, and
 * sometimes group, then connects with a browser fingerprint and collects the client's lines
 * through the keyLog callback. The server's file is read after application data has passed,
 * because its log is complete only then. Each client line must appear there verbatim.
 */
#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <algorithm>

#include "tls_peers.h"

// Our key schedule against two independent ones: the traffic secrets (TLS 1.3) or the master
// secret (TLS 1.2) the client derives must equal those that OpenSSL and GnuTLS write to their key
// logs for the same handshake.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

struct KeyLogRow {
  const char* name;
  Peer peer;
  Fingerprint fp;
  // For GnuTLS just the first element is used; for OpenSSL the whole list is passed on.
  std::vector<std::string> serverArgs;  // s_server options, or the gnutls-serv priority string
  uint16_t suite;
  bool retried;
  // Read for OpenSSL rows alone. GnuTLS rows choose the version inside their priority string.
  const char* opensslVersion = "-tls1_3";
};

class KeyLogMatchesPeer : public ::testing::TestWithParam<KeyLogRow> {};

TEST_P(KeyLogMatchesPeer, TrafficSecretsAreTheServers) {
  const KeyLogRow& row = GetParam();
  const bool openssl = row.peer == Peer::OpenSsl;
  Server server = openssl ? startOpenSsl("ec", row.serverArgs, true, row.opensslVersion)
                          : startGnutls("ec", row.serverArgs[0], {}, true);
  ClientConfig config = clientConfig(row.fp);
  std::vector<std::string> ours;
  // Captures ours by reference, so the vector has to outlive the client, which withClient creates
  // and destroys within its own call.
  config.keyLog = [&](const std::string& line) { ours.push_back(line); };
  std::string reason;
  uint16_t version = 0;
  auto ec = withClient(config, server.port, [&](Client& c) -> asio::awaitable<void> {
    version = c.engine().protocolVersion();
    EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    EXPECT_EQ(c.engine().retried(), row.retried);
    co_await asio::async_write(c, asio::buffer(std::string("keyed\n")), asio::use_awaitable);
    // Once the server has our data it has logged every secret of the handshake.
    if (openssl) {
      EXPECT_TRUE(server.process->waitFor("keyed"));
    } else {
      // gnutls-serv sends the line back, so receiving it proves that the server has processed our
      // data.
      EXPECT_EQ(co_await readLine(c), "keyed\n");
    }
  }, &reason);
  ASSERT_FALSE(ec) << reason;

  // Four traffic secrets in TLS 1.3; TLS 1.2 has its one master secret.
  ASSERT_EQ(ours.size(), version == 0x0303 ? 1u : 4u);
  // The search goes one way: the server may log lines the client does not, such as an exporter
  // secret. A line holds the label, the client random and the secret, so a match also ties it to
  // this handshake. The size check above keeps the loop from passing on an empty list.
  const std::vector<std::string> theirs = readKeyLog(server.keyLogFile);
  for (const std::string& line : ours) {
    EXPECT_NE(std::find(theirs.begin(), theirs.end(), line), theirs.end())
        << "ours: " << line << "\nnot in the server's log of " << theirs.size() << " lines";
  }
}

// The retry rows restrict the server to P-256. The P-384 row expects no retry because TLS 1.2 has
// no HelloRetryRequest: the server names its curve in its own key exchange message.
// %NO_SESSION_HASH turns off the extended master secret, so that row covers the older derivation
// from the two randoms.
INSTANTIATE_TEST_SUITE_P(
    Handshakes, KeyLogMatchesPeer,
    ::testing::Values(
        KeyLogRow{"OpenSslAes128", Peer::OpenSsl, Fingerprint::Chrome120,
                  {"-ciphersuites", "TLS_AES_128_GCM_SHA256"}, 0x1301, false},
        KeyLogRow{"OpenSslAes256", Peer::OpenSsl, Fingerprint::Firefox120,
                  {"-ciphersuites", "TLS_AES_256_GCM_SHA384"}, 0x1302, false},
        KeyLogRow{"OpenSslChaCha20", Peer::OpenSsl, Fingerprint::Safari16,
                  {"-ciphersuites", "TLS_CHACHA20_POLY1305_SHA256"}, 0x1303, false},
        KeyLogRow{"OpenSslRetryToP256", Peer::OpenSsl, Fingerprint::Chrome133,
                  {"-ciphersuites", "TLS_AES_256_GCM_SHA384", "-groups", "P-256"}, 0x1302, true},
        KeyLogRow{"GnutlsAes128", Peer::Gnutls, Fingerprint::Chrome120,
                  {"NORMAL:-VERS-ALL:+VERS-TLS1.3:-CIPHER-ALL:+AES-128-GCM"}, 0x1301, false},
        KeyLogRow{"GnutlsAes256", Peer::Gnutls, Fingerprint::Edge85,
                  {"NORMAL:-VERS-ALL:+VERS-TLS1.3:-CIPHER-ALL:+AES-256-GCM"}, 0x1302, false},
        KeyLogRow{"GnutlsChaCha20", Peer::Gnutls, Fingerprint::IOS14,
                  {"NORMAL:-VERS-ALL:+VERS-TLS1.3:-CIPHER-ALL:+CHACHA20-POLY1305"}, 0x1303, false},
        KeyLogRow{"GnutlsRetryToP256", Peer::Gnutls, Fingerprint::Chrome120,
                  {"NORMAL:-VERS-ALL:+VERS-TLS1.3:-CIPHER-ALL:+AES-256-GCM:-GROUP-ALL:+GROUP-SECP256R1"}, 0x1302,
                  true},
        KeyLogRow{"OpenSslTls12Aes128", Peer::OpenSsl, Fingerprint::Chrome120,
                  {"-cipher", "ECDHE-ECDSA-AES128-GCM-SHA256"}, 0xc02b, false, "-tls1_2"},
        KeyLogRow{"OpenSslTls12Aes256P384", Peer::OpenSsl, Fingerprint::Safari16,
                  {"-cipher", "ECDHE-ECDSA-AES256-GCM-SHA384", "-groups", "P-384"}, 0xc02c, false, "-tls1_2"},
        KeyLogRow{"GnutlsTls12ChaCha20", Peer::Gnutls, Fingerprint::Firefox120,
                  {"NORMAL:-VERS-ALL:+VERS-TLS1.2:-CIPHER-ALL:+CHACHA20-POLY1305"}, 0xcca9, false},
        KeyLogRow{"GnutlsTls12WithoutExtendedMasterSecret", Peer::Gnutls, Fingerprint::Chrome133,
                  {"NORMAL:-VERS-ALL:+VERS-TLS1.2:-CIPHER-ALL:+AES-128-GCM:%NO_SESSION_HASH"}, 0xc02b, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
