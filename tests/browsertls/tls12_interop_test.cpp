#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <cstring>

#include "browsertls/client_engine.h"
#include "tls_peers.h"

// TLS 1.2 behind the browsers' hellos: real servers that speak no TLS 1.3 (OpenSSL's s_server
// and gnutls-serv limited to TLS 1.2) take the same hello and carry data both ways.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

struct Tls12Row {
  const char* name;
  Fingerprint fp;
  const char* certKind;
  std::vector<std::string> serverArgs;  // s_server options after -tls1_2
  uint16_t suite;
  uint16_t group;
  bool tickets;  // the hello asks for a session ticket
};

class OpenSslTls12 : public ::testing::TestWithParam<Tls12Row> {};

TEST_P(OpenSslTls12, HandshakeAndEchoBothWays) {
  const Tls12Row& row = GetParam();
  Server server = startOpenSsl(row.certKind, row.serverArgs, false, "-tls1_2");
  std::string reason;
  auto ec = withClient(clientConfig(row.fp), server.port, [&](Client& c) -> asio::awaitable<void> {
    EXPECT_EQ(c.engine().protocolVersion(), 0x0303);
    EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    EXPECT_EQ(c.engine().keyExchangeGroup(), row.group);
    EXPECT_TRUE(c.engine().extendedMasterSecret());
    EXPECT_TRUE(c.engine().secureRenegotiation());
    EXPECT_EQ(c.engine().ticketsReceived(), row.tickets ? 1u : 0u);
    co_await asio::async_write(c, asio::buffer(std::string("ping over tls 1.2\n")), asio::use_awaitable);
    EXPECT_TRUE(server.process->waitFor("ping over tls 1.2"));
    // More than one record's worth, so the record layer's sequence numbers are exercised.
    const std::string big(40000, 'b');
    server.process->send(big + "\n");
    std::string got;
    while (got.size() < big.size() + 1) got += co_await readLine(c);
    EXPECT_EQ(got, big + "\n");
    co_await c.async_shutdown(asio::use_awaitable);
  }, &reason);
  EXPECT_FALSE(ec) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Suites, OpenSslTls12,
    ::testing::Values(
        Tls12Row{"Chrome120EcdsaAes128", Fingerprint::Chrome120, "ec", {"-cipher", "ECDHE-ECDSA-AES128-GCM-SHA256"},
                 0xc02b, 0x001d, true},
        Tls12Row{"Chrome133RsaAes256P256", Fingerprint::Chrome133, "rsa",
                 {"-cipher", "ECDHE-RSA-AES256-GCM-SHA384", "-groups", "P-256"}, 0xc030, 0x0017, true},
        Tls12Row{"Firefox120EcdsaChaCha20P384", Fingerprint::Firefox120, "ec",
                 {"-cipher", "ECDHE-ECDSA-CHACHA20-POLY1305", "-groups", "P-384"}, 0xcca9, 0x0018, true},
        Tls12Row{"Safari16RsaChaCha20", Fingerprint::Safari16, "rsa", {"-cipher", "ECDHE-RSA-CHACHA20-POLY1305"},
                 0xcca8, 0x001d, false},
        Tls12Row{"Edge85EcdsaAes256", Fingerprint::Edge85, "ec", {"-cipher", "ECDHE-ECDSA-AES256-GCM-SHA384"},
                 0xc02c, 0x001d, true},
        // A hello without TLS 1.3 at all.
        Tls12Row{"Android11RsaAes128", Fingerprint::Android11, "rsa", {"-cipher", "ECDHE-RSA-AES128-GCM-SHA256"},
                 0xc02f, 0x001d, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct RefusalRow {
  const char* name;
  Fingerprint fp;
  std::vector<std::string> serverArgs;
  const char* version;
  const char* error;
};

class Tls12Refusals : public ::testing::TestWithParam<RefusalRow> {};

// A server that will not speak what this client can is told apart from a broken one.
TEST_P(Tls12Refusals, FailWithAClearError) {
  const RefusalRow& row = GetParam();
  Server server = startOpenSsl("rsa", row.serverArgs, false, row.version);
  std::string reason;
  auto ec = withClient(clientConfig(row.fp), server.port, {}, &reason);
  EXPECT_EQ(ec, Errc::TlsFailure);
  EXPECT_NE(reason.find(row.error), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Tls12Refusals,
    ::testing::Values(
        RefusalRow{"OnlyTls11ToAHelloOfTls13And12", Fingerprint::Chrome120, {"-cipher", "DEFAULT:@SECLEVEL=0"},
                   "-tls1_1", "protocol_version"},
        RefusalRow{"OnlyTls11ToAHelloThatOffersIt", Fingerprint::Safari16, {"-cipher", "DEFAULT:@SECLEVEL=0"},
                   "-tls1_1", "server speaks neither TLS 1.3 nor TLS 1.2 (it answered with version 0x0302)"}),
    [](const auto& row) { return std::string(row.param.name); });

struct GnutlsRow {
  const char* name;
  Fingerprint fp;
  const char* priority;
  uint16_t suite;
  bool extendedMasterSecret;
  bool secureRenegotiation;
};

class GnutlsTls12 : public ::testing::TestWithParam<GnutlsRow> {};

TEST_P(GnutlsTls12, HandshakeAndEcho) {
  const GnutlsRow& row = GetParam();
  Server server = startGnutls("ec", row.priority);
  std::string reason;
  auto ec = withClient(clientConfig(row.fp), server.port, [&](Client& c) -> asio::awaitable<void> {
    EXPECT_EQ(c.engine().protocolVersion(), 0x0303);
    EXPECT_EQ(c.engine().cipherSuite(), row.suite);
    EXPECT_EQ(c.engine().extendedMasterSecret(), row.extendedMasterSecret);
    EXPECT_EQ(c.engine().secureRenegotiation(), row.secureRenegotiation);
    // Larger than a record: the Firefox hello's record_size_limit answer must hold for it too.
    const std::string line(20000, 'g');
    co_await asio::async_write(c, asio::buffer(line + "\n"), asio::use_awaitable);
    EXPECT_EQ(co_await readLine(c), line + "\n");
  }, &reason);
  EXPECT_FALSE(ec) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GnutlsTls12,
    ::testing::Values(
        GnutlsRow{"Chrome120Aes128", Fingerprint::Chrome120, "NORMAL:-VERS-ALL:+VERS-TLS1.2:-CIPHER-ALL:+AES-128-GCM",
                  0xc02b, true, true},
        GnutlsRow{"Firefox120ChaCha20", Fingerprint::Firefox120,
                  "NORMAL:-VERS-ALL:+VERS-TLS1.2:-CIPHER-ALL:+CHACHA20-POLY1305", 0xcca9, true, true},
        GnutlsRow{"Chrome133WithoutExtendedMasterSecret", Fingerprint::Chrome133,
                  "NORMAL:-VERS-ALL:+VERS-TLS1.2:-CIPHER-ALL:+AES-256-GCM:%NO_SESSION_HASH", 0xc02c, false, true},
        GnutlsRow{"Safari16WithoutRenegotiationInfo", Fingerprint::Safari16,
                  "NORMAL:-VERS-ALL:+VERS-TLS1.2:-CIPHER-ALL:+AES-128-GCM:%DISABLE_SAFE_RENEGOTIATION", 0xc02b, true,
                  false}),
    [](const auto& row) { return std::string(row.param.name); });

// NPN, which the 360 Browser offers: the first of the server's protocols that the hello lists,
// else the client's first, sent encrypted ahead of the client's Finished.
TEST(Tls12NextProtocol, TheBrowser360HelloNegotiatesByNpn) {
  for (const auto& [serverList, chosen] : {std::pair{"h2,spdy/3.1,http/1.1", "spdy/3.1"}, std::pair{"foo,bar", "spdy/2"}}) {
    Server server = startOpenSsl("rsa", {"-nextprotoneg", serverList, "-cipher", "ECDHE-RSA-AES128-SHA"}, false, "-tls1_2");
    std::string reason;
    const std::string expected = chosen;  // clang 14 captures no structured binding
    auto ec = withClient(clientConfig(Fingerprint::Browser360), server.port, [&](Client& c) -> asio::awaitable<void> {
      EXPECT_EQ(c.engine().alpn(), expected);
      co_await asio::async_write(c, asio::buffer(std::string("over npn\n")), asio::use_awaitable);
      EXPECT_TRUE(server.process->waitFor("over npn"));
      server.process->send("back\n");
      EXPECT_EQ(co_await readLine(c), "back\n");
    }, &reason);
    EXPECT_FALSE(ec) << serverList << ": " << reason;
  }
}

// A server that asks for a client certificate gets an empty Certificate and the key exchange:
// Firefox packs both into one record, Chromium writes one record each.
TEST(Tls12ClientFlight, CertificateAndKeyExchangeRecordsAsTheBrowserWritesThem) {
  for (const auto& [fp, records] : {std::pair{Fingerprint::Firefox120, std::vector<std::vector<uint8_t>>{{11, 16}}},
                                    std::pair{Fingerprint::Chrome133, std::vector<std::vector<uint8_t>>{{11}, {16}}}}) {
    SCOPED_TRACE(fingerprintName(fp));
    Server server = startOpenSsl("ec", {"-verify", "1"}, false, "-tls1_2");
    HandDriven client(fp, server.port);
    ASSERT_FALSE(client.engine.failed()) << client.engine.error();
    const Bytes flight = client.engine.takeOutput();
    // The handshake records ahead of the CCS, each as the list of its messages' types.
    std::vector<std::vector<uint8_t>> seen;
    for (size_t at = 0; at + 5 <= flight.size() && flight[at] == kContentHandshake;) {
      const size_t end = at + 5 + (size_t{flight[at + 3]} << 8 | flight[at + 4]);
      std::vector<uint8_t> types;
      for (size_t m = at + 5; m + 4 <= end; m += 4 + (size_t{flight[m + 1]} << 16 | size_t{flight[m + 2]} << 8 | flight[m + 3])) {
        types.push_back(flight[m]);
      }
      seen.push_back(types);
      at = end;
    }
    EXPECT_EQ(seen, records);
    // The server takes the flight either way.
    asio::write(client.socket, asio::buffer(flight));
    while (!client.engine.handshakeComplete() || client.engine.falseStarted()) {
      ASSERT_FALSE(client.engine.failed()) << client.engine.error();
      client.engine.feed(client.receive());
    }
  }
}

// ServerHellos no real server here sends: each must end the handshake with its reason.
Bytes tls12ServerHello(uint16_t suite, const Bytes& extensions, const uint8_t* tail = nullptr) {
  Bytes body;
  ByteWriter w(body);
  w.u16(0x0303);
  Bytes random(32, 0x42);
  if (tail) std::memcpy(random.data() + 24, tail, 8);
  w.bytes(random);
  w.u8(32);
  w.bytes(Bytes(32, 0x17));
  w.u16(suite);
  w.u8(0);
  w.u16(static_cast<uint16_t>(extensions.size()));
  w.bytes(extensions);
  Bytes record = {kContentHandshake, 3, 3, static_cast<uint8_t>((body.size() + 4) >> 8),
                  static_cast<uint8_t>(body.size() + 4), 2, 0, static_cast<uint8_t>(body.size() >> 8),
                  static_cast<uint8_t>(body.size())};
  record.insert(record.end(), body.begin(), body.end());
  return record;
}

TEST(Tls12ServerHello, BrokenOrUnofferedAnswersFail) {
  const uint8_t downgrade[8] = {0x44, 0x4f, 0x57, 0x4e, 0x47, 0x52, 0x44, 0x01};
  struct Row {
    const char* name;
    uint16_t suite;
    Bytes extensions;
    const uint8_t* tail;
    const char* error;
  };
  const Row rows[] = {
      {"downgrade sentinel", 0xc02b, {}, downgrade, "server signals a downgrade from TLS 1.3"},
      {"suite not offered", 0xc009, {}, nullptr, "server chose a cipher suite not offered"},
      {"extension not offered", 0xc02b, {0x00, 0x0f, 0x00, 0x01, 0x01}, nullptr, "unsupported ServerHello extension 15"},
      {"key share in TLS 1.2", 0xc02b, {0x00, 0x33, 0x00, 0x00}, nullptr, "unsupported ServerHello extension 51"},
      {"renegotiation binding not empty", 0xc02b, {0xff, 0x01, 0x00, 0x02, 0x01, 0x07}, nullptr,
       "renegotiation_info not empty"},
      {"extended master secret with data", 0xc02b, {0x00, 0x17, 0x00, 0x01, 0x00}, nullptr,
       "malformed ServerHello extension"},
  };
  for (const Row& r : rows) {
    ClientConfig config = clientConfig(Fingerprint::Chrome120);
    ClientEngine engine(std::move(config));
    engine.start();
    engine.takeOutput();
    EXPECT_FALSE(engine.feed(tls12ServerHello(r.suite, r.extensions, r.tail))) << r.name;
    EXPECT_NE(engine.error().find(r.error), std::string::npos) << r.name << ": " << engine.error();
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
