#include <gtest/gtest.h>

#include "browsertls/mac_then_encrypt.h"
#include "browsertls/tls12_suite.h"

// The TLS 1.2 CBC and stream record layer: what one side seals the other opens, and every
// tampering fails the same way.
namespace browsertls {
namespace BRELM_TEST_FILE {

struct Keys {
  Bytes key, macKey;
};

Keys keysFor(const Tls12Suite& s) {
  return {Bytes(s.keyLength, 0x5a), Bytes(s.macLength(), 0xa5)};
}

TEST(MacThenEncrypt, RoundTripsEveryLengthAcrossRecords) {
  for (uint16_t id : {0xc013, 0xc028, 0x000a, 0x0005, 0x0004}) {
    const Tls12Suite* s = Tls12Suite::find(id);
    ASSERT_NE(s, nullptr) << std::hex << id;
    const Keys k = keysFor(*s);
    MacThenEncrypt sealer(s->cipher, s->mac, k.key, k.macKey), opener(s->cipher, s->mac, k.key, k.macKey);
    // Lengths around block and MAC boundaries; a stream cipher must run on across records.
    for (uint64_t seq = 0; seq < 70; ++seq) {
      const Bytes plain(seq * 3, static_cast<uint8_t>(seq));
      const Bytes body = sealer.seal(seq, 23, plain);
      auto opened = opener.open(seq, 23, body);
      ASSERT_TRUE(opened) << std::hex << id << " length " << plain.size();
      EXPECT_EQ(*opened, plain);
    }
  }
}

TEST(MacThenEncrypt, EveryTamperingFails) {
  const Tls12Suite* s = Tls12Suite::find(0xc014);  // AES-256-CBC, HMAC-SHA1
  const Keys k = keysFor(*s);
  MacThenEncrypt sealer(s->cipher, s->mac, k.key, k.macKey);
  const Bytes plain(37, 'p');  // 37 + 20 MAC = 57: seven bytes of padding in a 64-byte body
  const Bytes body = sealer.seal(5, 23, plain);
  ASSERT_EQ(body.size(), 16u + 64u);
  struct Row {
    const char* name;
    uint64_t seq;
    uint8_t type;
    size_t flip;  // byte of the body to change, or none
    size_t cut;   // bytes taken off the end
  };
  const size_t none = SIZE_MAX;
  const Row rows[] = {
      {"sequence number", 6, 23, none, 0},
      {"record type", 5, 22, none, 0},
      {"IV (first plaintext block)", 5, 23, 3, 0},
      // The block before the last decides the last block's bytes: padding and length byte.
      {"padding length byte", 5, 23, 16 + 47, 0},
      {"a padding byte", 5, 23, 16 + 42, 0},
      {"MAC byte", 5, 23, 16 + 40, 0},
      {"one block short", 5, 23, none, 16},
      {"not whole blocks", 5, 23, none, 5},
  };
  for (const Row& r : rows) {
    MacThenEncrypt opener(s->cipher, s->mac, k.key, k.macKey);
    Bytes b = body;
    if (r.flip != none) b[r.flip] ^= 0x01;
    b.resize(b.size() - r.cut);
    EXPECT_FALSE(opener.open(r.seq, r.type, b)) << r.name;
  }
  MacThenEncrypt opener(s->cipher, s->mac, k.key, k.macKey);
  EXPECT_EQ(opener.open(5, 23, body), plain);
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
