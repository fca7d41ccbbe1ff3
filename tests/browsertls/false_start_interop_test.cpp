#include <gtest/gtest.h>

#include "browsertls/client_engine.h"
#include "tls_peers.h"

// TLS 1.2 False Start: the Chrome family sends its first request right after its own Finished,
// a round trip before the server's, when the suite is ECDHE with an AEAD and ALPN chose a
// protocol; others wait for the server's Finished.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

struct FalseStartRow {
  const char* name;
  Fingerprint fp;
  const char* certKind;
  std::vector<std::string> serverArgs;
  bool falseStarts;
};

class FalseStart : public ::testing::TestWithParam<FalseStartRow> {};

TEST_P(FalseStart, FirstRequestGoesWithTheClientFinishedOnlyWhereTheBrowserSendsIt) {
  const FalseStartRow& row = GetParam();
  Server server = startOpenSsl(row.certKind, row.serverArgs, false, "-tls1_2");
  HandDriven client(row.fp, server.port);
  ClientEngine& engine = client.engine;
  ASSERT_FALSE(engine.failed()) << engine.error();
  const std::string request = "GET / early\n";
  EXPECT_EQ(engine.handshakeComplete(), row.falseStarts);
  EXPECT_EQ(engine.falseStarted(), row.falseStarts);
  EXPECT_EQ(engine.write(ByteView(reinterpret_cast<const uint8_t*>(request.data()), request.size())), row.falseStarts);
  client.send();
  if (row.falseStarts) {
    // The request arrived before the server's Finished was read.
    EXPECT_TRUE(server.process->waitFor("GET / early"));
  }
  while (!engine.handshakeComplete() || engine.falseStarted()) {
    ASSERT_FALSE(engine.failed()) << engine.error();
    engine.feed(client.receive());
  }
  EXPECT_FALSE(engine.falseStarted());
  if (!row.falseStarts) {
    EXPECT_TRUE(engine.write(ByteView(reinterpret_cast<const uint8_t*>(request.data()), request.size())));
    client.send();
    EXPECT_TRUE(server.process->waitFor("GET / early"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FalseStart,
    ::testing::Values(
        FalseStartRow{"Chrome120EcdheAesGcmH2", Fingerprint::Chrome120, "ec",
                      {"-alpn", "h2", "-cipher", "ECDHE-ECDSA-AES128-GCM-SHA256"}, true},
        FalseStartRow{"Chrome133EcdheChaCha20Http11", Fingerprint::Chrome133, "rsa",
                      {"-alpn", "http/1.1", "-cipher", "ECDHE-RSA-CHACHA20-POLY1305"}, true},
        FalseStartRow{"Edge85EcdheAesGcmH2", Fingerprint::Edge85, "ec",
                      {"-alpn", "h2", "-cipher", "ECDHE-ECDSA-AES256-GCM-SHA384"}, true},
        FalseStartRow{"Firefox120Waits", Fingerprint::Firefox120, "ec",
                      {"-alpn", "h2", "-cipher", "ECDHE-ECDSA-AES128-GCM-SHA256"}, false},
        FalseStartRow{"Chrome120WithoutAlpnWaits", Fingerprint::Chrome120, "ec",
                      {"-cipher", "ECDHE-ECDSA-AES128-GCM-SHA256"}, false},
        FalseStartRow{"Chrome120CbcWaits", Fingerprint::Chrome120, "rsa", {"-alpn", "h2", "-cipher", "ECDHE-RSA-AES128-SHA"},
                      false},
        FalseStartRow{"Chrome120RsaKeyExchangeWaits", Fingerprint::Chrome120, "rsa",
                      {"-alpn", "h2", "-cipher", "AES128-GCM-SHA256"}, false}),
    [](const auto& row) { return std::string(row.param.name); });

// A server Finished that does not verify still fails a false-started connection.
TEST(FalseStart, ABadServerFinishedFailsAfterTheEarlyRequest) {
  Server server = startOpenSsl("ec", {"-alpn", "h2", "-cipher", "ECDHE-ECDSA-AES128-GCM-SHA256"}, false, "-tls1_2");
  HandDriven client(Fingerprint::Chrome120, server.port);
  ClientEngine& engine = client.engine;
  ASSERT_TRUE(engine.falseStarted());
  client.send();
  // The server's last flight (a ticket, CCS, the encrypted Finished), with one bit of the
  // Finished record flipped.
  const auto finishedComplete = [](const Bytes& f) {
    bool afterCcs = false;
    for (size_t at = 0; at + 5 <= f.size();) {
      const size_t end = at + 5 + (size_t{f[at + 3]} << 8 | f[at + 4]);
      if (end > f.size()) return false;
      if (afterCcs && end == f.size()) return true;
      afterCcs = afterCcs || f[at] == kContentChangeCipherSpec;
      at = end;
    }
    return false;
  };
  Bytes flight;
  while (!finishedComplete(flight)) {
    const ByteView got = client.receive();
    flight.insert(flight.end(), got.begin(), got.end());
  }
  flight.back() ^= 1;
  EXPECT_FALSE(engine.feed(flight));
  EXPECT_TRUE(engine.failed());
  EXPECT_FALSE(engine.handshakeComplete());
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
