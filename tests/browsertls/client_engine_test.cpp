/*
 * Runs a ClientEngine without a socket or a full handshake: the engine is put straight into its
 * encrypted state with a known secret, and a RecordProtection holding the same secret plays the
 * server. The helpers build handshake messages, Keyed seals them into records and feeds them in,
 * and the tests read the outcome from the engine's error text, counters, plaintext and output.
 * Records have to reach the engine in the order they were sealed, since TLS 1.3 ties a record to
 * its sequence number. One secret serves both directions, so a test can also open what the client
 * sends.
 */
#include <gtest/gtest.h>

#include <brotli/encode.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <zlib.h>

#include "browsertls/client_engine.h"
#include "browsertls/handshake_codes.h"
#include "browsertls/record_protection.h"

namespace browsertls {
namespace BRELM_TEST_FILE {

Bytes handshake(uint8_t type, const Bytes& body) { return ::browsertls::handshake::handshakeMessage(type, body); }

// Three nested lengths are opened and then closed from the inside out. For "h2" the body is 00 09,
// 00 10, 00 05, 00 03, 02, 68 32: a 3-byte protocol list in a 5-byte extension in a 9-byte
// extension block.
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
  // With connected false the engine next expects EncryptedExtensions; with true it is past the
  // handshake, where tickets, key updates and application data are due.
  explicit Keyed(const std::vector<std::string>& alpn, bool connected, CertificatePolicy certificates = {}) {
    ClientConfig c;
    c.certificates = std::move(certificates);
    c.helloTemplate = ClientHelloTemplate::forFingerprint(Fingerprint::Chrome100);
    // The list has to be set before the config moves into the engine, because the engine judges
    // the server's choice by what this template offers.
    c.helloTemplate.setAlpn(alpn);
    c.serverName = "example.com";
    engine = std::make_unique<ClientEngine>(std::move(c));
    engine->testEnterEncrypted(0x1301, secret, connected);
    server.setSecret(ks, secret);
  }
  // Sealing advances the server's record sequence, so a record sealed but not fed would make the
  // next one fail to authenticate.
  bool feed(uint8_t type, const Bytes& data) { return engine->feed(server.seal(type, data)); }

  KeySchedule ks{*CipherSuite::find(0x1301)};
  // 32 bytes is the SHA-256 length, which suite 0x1301 uses for its traffic secrets.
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

// A self-signed Ed25519 certificate, DER.
Bytes selfSignedDer() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  X509* cert = X509_new();
  // The field counts from zero, so 2 means X.509 v3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("example.com"), -1, -1, 0);
  // Issuer equal to subject, with the signature made by the certificate's own key, is what makes
  // it self-signed.
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  X509_set_pubkey(cert, key);
  // Ed25519 does its own hashing, so OpenSSL wants a null digest here; naming one would make the
  // signing fail.
  X509_sign(cert, key, nullptr);
  // A null pointer makes i2d_X509 allocate the buffer itself, which is why it is released with
  // OPENSSL_free after the copy.
  unsigned char* der = nullptr;
  const int len = i2d_X509(cert, &der);
  Bytes out(der, der + len);
  OPENSSL_free(der);
  X509_free(cert);
  EVP_PKEY_free(key);
  return out;
}

// The TLS 1.3 Certificate body without its handshake header: an empty request context, a 3-byte
// list length, then one entry made of a 3-byte length, the DER and an empty extension block. The
// compressed form carries this body, not a whole handshake message.
Bytes certificateBody(const Bytes& der) {
  Bytes body;
  ByteWriter w(body);
  w.u8(0);
  size_t list = w.open(3);
  w.u24(static_cast<uint32_t>(der.size()));
  w.bytes(der);
  w.u16(0);
  w.close(list, 3);
  return body;
}

Bytes compressed(uint16_t algorithm, const Bytes& data) {
  // Data this small and already dense can grow when compressed, so the buffer has 1024 bytes to
  // spare. Both libraries take its size in n and write back the length used, to which the result
  // is cut.
  Bytes out(data.size() + 1024);
  if (algorithm == 2) {
    size_t n = out.size();
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(), data.data(),
                          &n, out.data());
    out.resize(n);
  } else {
    uLongf n = static_cast<uLongf>(out.size());
    compress(out.data(), &n, data.data(), static_cast<uLong>(data.size()));
    out.resize(n);
  }
  return out;
}

// Handshake type 25 carries the algorithm, the length the data should have once decompressed, and
// the compressed block. The announced length is a separate argument so that a case can make it
// disagree with the data.
Bytes compressedCertificate(uint16_t algorithm, uint32_t announced, const Bytes& data) {
  Bytes body;
  ByteWriter w(body);
  w.u16(algorithm);
  w.u24(announced);
  size_t block = w.open(3);
  w.bytes(data);
  w.close(block, 3);
  return handshake(25, body);
}

// Chrome offers brotli: a brotli certificate is taken as the Certificate inside it; zlib (not
// offered by this hello), a wrong announced length or bytes that do not decompress fail.
TEST(ClientEngine, CompressedCertificateIsUndoneOnlyForTheOfferedAlgorithm) {
  const Bytes plain = certificateBody(selfSignedDer());
  struct Case {
    const char* what;
    uint16_t algorithm;
    uint32_t announced;
    Bytes data;
    const char* error;  // empty: accepted
  };
  // The error fragments tell two length checks apart: "announced" for a size that differs from the
  // decompressed one, "announces" for a size refused as too large. 1u << 20 is 1048576, which
  // still fits the 3-byte field.
  const std::vector<Case> cases = {
      {"brotli", 2, static_cast<uint32_t>(plain.size()), compressed(2, plain), ""},
      {"zlib, not offered", 1, static_cast<uint32_t>(plain.size()), compressed(1, plain), "not offered"},
      {"length announced short", 2, static_cast<uint32_t>(plain.size() - 1), compressed(2, plain), "announced"},
      {"not brotli at all", 2, static_cast<uint32_t>(plain.size()), Bytes(40, 0x55), "does not decompress"},
      {"announced beyond the message bound", 2, 1u << 20, compressed(2, plain), "announces"},
  };
  for (const auto& c : cases) {
    CertificatePolicy unchecked;
    // The certificate is self-signed and chains to no root, so chain checking would reject even
    // the good case.
    unchecked.verifyChain = false;
    Keyed k({"h2"}, false, unchecked);
    // The server's EncryptedExtensions comes before its certificate, so it is fed first to bring
    // the engine to the state under test.
    ASSERT_TRUE(k.feed(kContentHandshake, encryptedExtensionsWithAlpn("h2"))) << k.engine->error();
    const bool ok = k.feed(kContentHandshake, compressedCertificate(c.algorithm, c.announced, c.data));
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(ok) << c.what << ": " << k.engine->error();
      EXPECT_EQ(k.engine->peerCertificates().size(), 1u) << c.what;
      EXPECT_EQ(k.engine->certificateCompression(), 2) << c.what;
    } else {
      EXPECT_FALSE(ok) << c.what;
      EXPECT_NE(k.engine->error().find(c.error), std::string::npos) << c.what << ": " << k.engine->error();
    }
  }
}

TEST(ClientEngine, ServerKeyUpdateIsAnsweredAndFollowed) {
  Keyed k({"h2"}, true);
  // Type 24 with value 1 is KeyUpdate(update_requested), which obliges the receiver to send a
  // KeyUpdate of its own.
  ASSERT_TRUE(k.feed(kContentHandshake, handshake(24, {1})));
  EXPECT_EQ(k.engine->keyUpdatesReceived(), 1u);
  // The answer is a record under the old client key carrying KeyUpdate(update_not_requested).
  Bytes out = k.engine->takeOutput();
  // A fresh RecordProtection starts at sequence zero, which fits because the answer is the first
  // record this client sends.
  RecordProtection clientSide;
  clientSide.setSecret(k.ks, k.secret);
  auto answer = clientSide.open(ByteView(out).first(5), ByteView(out).subspan(5));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->plaintext, handshake(24, {0}));
  // The server's next records use the updated key.
  Bytes next = k.ks.nextApplicationSecret(k.secret);
  // The KeyUpdate was the server's last record under the old secret, so its sender side moves on
  // before anything else is sealed.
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
  // KeyUpdate knows only the values 0 and 1, so 2 is malformed. The 13 zero bytes are a
  // NewSessionTicket with lifetime (4), age add (4), nonce length (1), ticket length (2) and
  // extensions length (2), all zero; it parses to the end, but a ticket may not be empty.
  const BadRow rows[] = {
      {"key update value", kContentHandshake, handshake(24, {2}), "malformed KeyUpdate"},
      {"empty ticket", kContentHandshake, handshake(4, Bytes(13, 0)), "malformed NewSessionTicket"},
      {"unexpected message", kContentHandshake, handshake(2, {}), "unexpected post-handshake message"},
      {"alert", kContentAlert, {2, 40}, "server sent alert 40"},
      {"short alert", kContentAlert, {2}, "malformed alert"},
  };
  for (const BadRow& r : rows) {
    // Each row gets its own engine, so no row meets the error state left by the one before.
    Keyed k({"h2"}, true);
    EXPECT_FALSE(k.feed(r.type, r.data)) << r.name;
    EXPECT_NE(k.engine->error().find(r.error), std::string::npos) << r.name << ": " << k.engine->error();
  }
}

TEST(ClientEngine, TicketsAreCountedAndCloseNotifyEndsReading) {
  Keyed k({"h2"}, true);
  Bytes ticket;
  ByteWriter w(ticket);
  // Eight bytes cover lifetime and age add; an empty nonce, a 3-byte ticket and no extensions
  // follow, 16 bytes in all.
  w.bytes(Bytes(8, 0));
  w.u8(0);
  w.u16(3);
  w.bytes(Bytes{1, 2, 3});
  w.u16(0);
  ASSERT_TRUE(k.feed(kContentHandshake, handshake(4, ticket)));
  EXPECT_EQ(k.engine->ticketsReceived(), 1u);
  // Level 1 with code 0 is close_notify: the feed succeeds and marks the peer as closed, where
  // alert 40 makes it fail.
  ASSERT_TRUE(k.feed(kContentAlert, {1, 0}));
  EXPECT_TRUE(k.engine->peerClosed());
}

TEST(ClientEngine, TamperedRecordFailsWithBadRecordMac) {
  Keyed k({"h2"}, true);
  Bytes rec = k.server.seal(kContentApplicationData, Bytes(5, 1));
  // The record header takes bytes 0 to 4, so byte 7 lies in the ciphertext. The length stays right
  // and the record is still framed, which leaves authentication to catch the change.
  rec[7] ^= 0x80;
  EXPECT_FALSE(k.engine->feed(rec));
  EXPECT_EQ(k.engine->error(), "record authentication failed");
}

// Records that arrive together (one socket read of several) come out one after the other,
// however the reads cut them, and what is left behind the last one read drains as it came.
TEST(ClientEngine, RecordsThatArriveTogetherAreReadInTurnAndTheRestDrainsWhole) {
  Keyed k({"h2"}, true);
  Bytes wire, sent;
  for (uint8_t i = 1; i <= 5; ++i) {
    // The short third record puts a boundary where a reader that assumes full records would go
    // wrong. Each record is filled with its own number, so a swap or a loss shows in the final
    // comparison.
    const Bytes data(i == 3 ? 100 : kMaxPlaintext, i);
    sent.insert(sent.end(), data.begin(), data.end());
    const Bytes rec = k.server.seal(kContentApplicationData, data);
    wire.insert(wire.end(), rec.begin(), rec.end());
  }
  // Sealed after the other five, since it is also delivered after them.
  const Bytes last = k.server.seal(kContentApplicationData, Bytes(50, 6));
  // Four whole records and part of the fifth, then the rest with the sixth.
  const size_t cut = wire.size() - 1000;
  ASSERT_TRUE(k.engine->feed(ByteView(wire).first(cut))) << k.engine->error();
  Bytes got;
  // Reads until the engine has no plaintext and no whole record left. A read of zero with a record
  // buffered means the next one is still sealed, and an empty feed makes the engine open it. A
  // failed ASSERT_TRUE leaves just this lambda, so the comparisons after it still run.
  const auto readAll = [&] {
    for (;;) {
      Bytes out(5000);
      const size_t n = k.engine->read(out);
      got.insert(got.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
      if (n > 0) continue;
      if (!k.engine->recordBuffered()) return;
      ASSERT_TRUE(k.engine->feed(ByteView())) << k.engine->error();
    }
  };
  readAll();
  // Records 1, 2 and 4 are full and record 3 has 100 bytes, so three full records plus 100; the
  // fifth lacks its last 1000 bytes and must yield nothing yet.
  EXPECT_EQ(got.size(), 4 * kMaxPlaintext - kMaxPlaintext + 100);
  Bytes rest(wire.begin() + static_cast<std::ptrdiff_t>(cut), wire.end());
  rest.insert(rest.end(), last.begin(), last.end());
  ASSERT_TRUE(k.engine->feed(rest)) << k.engine->error();
  readAll();
  Bytes all = sent;
  all.insert(all.end(), 50, 6);
  EXPECT_EQ(got, all);

  // Two records in, one read: the second drains undecrypted, byte for byte.
  const Bytes a = k.server.seal(kContentApplicationData, Bytes(kMaxPlaintext, 7));
  const Bytes b = k.server.seal(kContentApplicationData, Bytes(10, 8));
  Bytes two = a;
  two.insert(two.end(), b.begin(), b.end());
  ASSERT_TRUE(k.engine->feed(two));
  // Just large enough for the first record, so the read empties it and leaves the second one
  // sealed.
  Bytes out(kMaxPlaintext);
  EXPECT_EQ(k.engine->read(out), kMaxPlaintext);
  EXPECT_EQ(k.engine->drainBuffered(), b);
}

// A flow that leaves TLS after an application record (XTLS Vision's direct copy) reads what
// follows it raw: those bytes, here a record of another connection's TLS and a stray header,
// are neither decrypted nor refused until that record has been read.
TEST(ClientEngine, BytesBehindAnApplicationRecordWaitUndecrypted) {
  Keyed k({"h2"}, true);
  RecordProtection other;
  other.setSecret(k.ks, Bytes(32, 0x44));
  const Bytes foreign = other.seal(kContentApplicationData, Bytes(40, 7));
  // An application data header announcing 65535 bytes, far above the 16640 that TLS 1.3 allows a
  // record; parsing it early would end the connection.
  const Bytes overlong{0x17, 0x03, 0x03, 0xff, 0xff};
  Bytes wire = k.server.seal(kContentApplicationData, Bytes{1, 2, 3});
  wire.insert(wire.end(), foreign.begin(), foreign.end());
  wire.insert(wire.end(), overlong.begin(), overlong.end());
  ASSERT_TRUE(k.engine->feed(wire)) << k.engine->error();
  Bytes out(16);
  ASSERT_EQ(k.engine->read(out), 3u);
  EXPECT_TRUE(k.engine->recordBuffered());
  Bytes raw = foreign;
  raw.insert(raw.end(), overlong.begin(), overlong.end());
  EXPECT_EQ(k.engine->drainBuffered(), raw);

  // Read on instead, the next record is opened only when asked for, and fails then.
  Keyed again({"h2"}, true);
  // The same wire bytes suit the second engine because it has the same secret and also starts at
  // sequence zero, where the record was sealed.
  ASSERT_TRUE(again.engine->feed(wire));
  ASSERT_EQ(again.engine->read(out), 3u);
  EXPECT_FALSE(again.engine->feed(ByteView()));
  EXPECT_EQ(again.engine->error(), "record authentication failed");
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
