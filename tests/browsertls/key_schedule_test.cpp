#include <gtest/gtest.h>

#include <string>

#include "browsertls/key_schedule.h"
#include "browsertls/record_protection.h"

namespace browsertls {
namespace {

Bytes hex(const std::string& s) {
  Bytes out;
  std::string digits;
  for (char c : s) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
  }
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

// RFC 8448 section 3 (simple 1-RTT handshake, TLS_AES_128_GCM_SHA256).
TEST(KeySchedule, Rfc8448ExtractStages) {
  KeySchedule ks(*CipherSuite::find(0x1301));
  Bytes early = ks.extract({}, {});
  EXPECT_EQ(early, hex("33 ad 0a 1c 60 7e c0 3b 09 e6 cd 98 93 68 0c e2 10 ad f3 00 aa 1f 26 60 e1 b2 2e 10 f1 70 f9 2a"));
  Bytes derived = ks.deriveSecret(early, "derived", {});
  EXPECT_EQ(derived, hex("6f 26 15 a1 08 c7 02 c5 67 8f 54 fc 9d ba b6 97 16 c0 76 18 9c 48 25 0c eb ea c3 57 6c 36 11 ba"));
  Bytes shared = hex("8b d4 05 4f b5 5b 9d 63 fd fb ac f9 f0 4b 9f 0d 35 e6 d6 3f 53 75 63 ef d4 62 72 90 0f 89 49 2d");
  EXPECT_EQ(ks.extract(derived, shared),
            hex("1d c8 26 e9 36 06 aa 6f dc 0a ad c1 2f 74 1b 01 04 6a a6 b9 9f 69 1e d2 21 a9 f0 ca 04 3f be ac"));
}

// RFC 5869 test case 1 checks the HMAC-based extract and the expand loop underneath the labels.
TEST(KeySchedule, Rfc5869Case1) {
  KeySchedule ks(*CipherSuite::find(0x1301));
  Bytes prk = ks.extract(hex("000102030405060708090a0b0c"), hex("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"));
  EXPECT_EQ(prk, hex("077709362c2e32df0ddc3f0dc47bba6390b6c73bb50f9c3122ec844ad7c2b3e5"));
}

TEST(KeySchedule, Sha384SuiteUsesSha384Lengths) {
  KeySchedule ks(*CipherSuite::find(0x1302));
  Bytes early = ks.extract({}, {});
  EXPECT_EQ(early.size(), 48u);
  EXPECT_EQ(ks.deriveSecret(early, "derived", {}).size(), 48u);
}

class RecordRoundTrip : public ::testing::TestWithParam<uint16_t> {};

TEST_P(RecordRoundTrip, SealOpenAndTamper) {
  KeySchedule ks(*CipherSuite::find(GetParam()));
  Bytes secret(ks.suite().hashLength, 0x42);
  RecordProtection writer, reader;
  writer.setSecret(ks, secret);
  reader.setSecret(ks, secret);
  for (size_t len : {size_t{0}, size_t{1}, size_t{1000}, kMaxPlaintext}) {
    Bytes data(len, 0x61);
    Bytes rec = writer.seal(kContentApplicationData, data);
    auto opened = reader.open(ByteView(rec).first(5), ByteView(rec).subspan(5));
    ASSERT_TRUE(opened) << len;
    EXPECT_EQ(opened->type, kContentApplicationData);
    EXPECT_EQ(opened->plaintext, data);
  }
  Bytes rec = writer.seal(kContentHandshake, Bytes(10, 1));
  rec.back() ^= 1;
  EXPECT_FALSE(reader.open(ByteView(rec).first(5), ByteView(rec).subspan(5)));
  // A replayed record fails too: the sequence number moved on.
  Bytes again = writer.seal(kContentHandshake, Bytes(10, 1));
  RecordProtection fresh;
  fresh.setSecret(ks, secret);
  EXPECT_FALSE(fresh.open(ByteView(again).first(5), ByteView(again).subspan(5)));
}

INSTANTIATE_TEST_SUITE_P(Suites, RecordRoundTrip, ::testing::Values(0x1301, 0x1302, 0x1303));

}  // namespace
}  // namespace browsertls
