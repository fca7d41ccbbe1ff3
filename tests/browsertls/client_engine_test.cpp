#include <gtest/gtest.h>

#include "browsertls/client_engine.h"
#include "browsertls/record_protection.h"

namespace browsertls {
namespace {

Bytes handshake(uint8_t type, const Bytes& body) {
  Bytes m;
  ByteWriter w(m);
  w.u8(type);
  w.u24(static_cast<uint32_t>(body.size()));
  w.bytes(body);
  return m;
}

Bytes encryptedExtensionsWithAlpn(const std::string& proto) {
  Bytes body;
  ByteWriter w(body);
  size_t exts = w.open(2);
  w.u16(0x0010);
  size_t ext = w.open(2);
  size_t list = w.open(2);
  w.u8(static_cast<uint8_t>(proto.size()));
  w.text(proto);
  w.close(list, 2);
  w.close(ext, 2);
  w.close(exts, 2);
  return handshake(8, body);
}

// A client keyed past its ServerHello, with the server's side of the record layer.
struct Keyed {
  explicit Keyed(const std::vector<std::string>& alpn, bool connected) {
    ClientConfig c;
    c.helloTemplate = ClientHelloTemplate::forFingerprint(Fingerprint::Chrome100);
    c.helloTemplate.setAlpn(alpn);
    c.serverName = "example.com";
    engine = std::make_unique<ClientEngine>(std::move(c));
    engine->testEnterEncrypted(0x1301, secret, connected);
    server.setSecret(ks, secret);
  }
  bool feed(uint8_t type, const Bytes& data) { return engine->feed(server.seal(type, data)); }

  KeySchedule ks{*CipherSuite::find(0x1301)};
  Bytes secret = Bytes(32, 0x33);
  RecordProtection server;
  std::unique_ptr<ClientEngine> engine;
};

struct AlpnRow {
  std::vector<std::string> offered;
  std::string chosen;
  bool accepted;
};

class AlpnChoice : public ::testing::TestWithParam<AlpnRow> {};

TEST_P(AlpnChoice, OnlyAnOfferedProtocolIsAccepted) {
  Keyed k(GetParam().offered, false);
  bool ok = k.feed(kContentHandshake, encryptedExtensionsWithAlpn(GetParam().chosen));
  EXPECT_EQ(ok, GetParam().accepted) << k.engine->error();
  if (ok) {
    EXPECT_EQ(k.engine->alpn(), GetParam().chosen);
  } else {
    EXPECT_NE(k.engine->error().find("not offered"), std::string::npos) << k.engine->error();
    // The refusal goes out as an encrypted alert.
    EXPECT_TRUE(k.engine->hasOutput());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AlpnChoice,
                         ::testing::Values(AlpnRow{{"http/1.1"}, "h2", false}, AlpnRow{{"http/1.1"}, "http/1.1", true},
                                           AlpnRow{{"h2", "http/1.1"}, "h2", true},
                                           AlpnRow{{"h2", "http/1.1"}, "spdy/3", false}));

TEST(ClientEngine, ServerKeyUpdateIsAnsweredAndFollowed) {
  Keyed k({"h2"}, true);
  ASSERT_TRUE(k.feed(kContentHandshake, handshake(24, {1})));
  EXPECT_EQ(k.engine->keyUpdatesReceived(), 1u);
  // The answer is a record under the old client key carrying KeyUpdate(update_not_requested).
  Bytes out = k.engine->takeOutput();
  RecordProtection clientSide;
  clientSide.setSecret(k.ks, k.secret);
  auto answer = clientSide.open(ByteView(out).first(5), ByteView(out).subspan(5));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->plaintext, handshake(24, {0}));
  // The server's next records use the updated key.
  Bytes next = k.ks.nextApplicationSecret(k.secret);
  k.server.setSecret(k.ks, next);
  ASSERT_TRUE(k.feed(kContentApplicationData, Bytes{'h', 'i'}));
  uint8_t buf[4];
  EXPECT_EQ(k.engine->read(buf), 2u);
  // And so do ours.
  ASSERT_TRUE(k.engine->write(Bytes{'o', 'k'}));
  Bytes data = k.engine->takeOutput();
  clientSide.setSecret(k.ks, next);
  auto opened = clientSide.open(ByteView(data).first(5), ByteView(data).subspan(5));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->plaintext, (Bytes{'o', 'k'}));
}

struct BadRow {
  const char* name;
  uint8_t type;
  Bytes data;
  const char* error;
};

TEST(ClientEngine, MalformedPostHandshakeInputFails) {
  const BadRow rows[] = {
      {"key update value", kContentHandshake, handshake(24, {2}), "malformed KeyUpdate"},
      {"empty ticket", kContentHandshake, handshake(4, Bytes(13, 0)), "malformed NewSessionTicket"},
      {"unexpected message", kContentHandshake, handshake(2, {}), "unexpected post-handshake message"},
      {"alert", kContentAlert, {2, 40}, "server sent alert 40"},
      {"short alert", kContentAlert, {2}, "malformed alert"},
  };
  for (const BadRow& r : rows) {
    Keyed k({"h2"}, true);
    EXPECT_FALSE(k.feed(r.type, r.data)) << r.name;
    EXPECT_NE(k.engine->error().find(r.error), std::string::npos) << r.name << ": " << k.engine->error();
  }
}

TEST(ClientEngine, TicketsAreCountedAndCloseNotifyEndsReading) {
  Keyed k({"h2"}, true);
  Bytes ticket;
  ByteWriter w(ticket);
  w.bytes(Bytes(8, 0));
  w.u8(0);
  w.u16(3);
  w.bytes(Bytes{1, 2, 3});
  w.u16(0);
  ASSERT_TRUE(k.feed(kContentHandshake, handshake(4, ticket)));
  EXPECT_EQ(k.engine->ticketsReceived(), 1u);
  ASSERT_TRUE(k.feed(kContentAlert, {1, 0}));
  EXPECT_TRUE(k.engine->peerClosed());
}

TEST(ClientEngine, TamperedRecordFailsWithBadRecordMac) {
  Keyed k({"h2"}, true);
  Bytes rec = k.server.seal(kContentApplicationData, Bytes(5, 1));
  rec[7] ^= 0x80;
  EXPECT_FALSE(k.engine->feed(rec));
  EXPECT_EQ(k.engine->error(), "record authentication failed");
}

}  // namespace
}  // namespace browsertls
