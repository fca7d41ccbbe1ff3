#include <gtest/gtest.h>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "browsertls/key_schedule.h"
#include "browsertls/record_protection.h"

namespace browsertls {
namespace BRELM_TEST_FILE {

Bytes hex(const std::string& s) {
  Bytes out;
  std::string digits;
  for (char c : s) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
  }
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

// OpenSSL's own TLS 1.3 KDF ("TLS13-KDF", the one its TLS stack uses), as an independent
// implementation to hold ours against.
Bytes opensslTls13Kdf(const CipherSuite& suite, int mode, ByteView key, ByteView salt, std::string_view label,
                      ByteView data, size_t length) {
  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "TLS13-KDF", nullptr);
  EVP_KDF_CTX* ctx = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
  std::string digest = EVP_MD_get0_name(suite.hash);
  std::string prefix = "tls13 ";
  std::string labelText(label);
  std::vector<OSSL_PARAM> params = {
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_MODE, &mode),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest.data(), 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PREFIX, prefix.data(), prefix.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_LABEL, labelText.data(), labelText.size())};
  // An absent key or salt means the all-zero one; an empty parameter would not.
  for (auto [name, v] : {std::pair{OSSL_KDF_PARAM_KEY, key}, {OSSL_KDF_PARAM_SALT, salt}, {OSSL_KDF_PARAM_DATA, data}}) {
    if (!v.empty()) params.push_back(OSSL_PARAM_construct_octet_string(name, const_cast<uint8_t*>(v.data()), v.size()));
  }
  params.push_back(OSSL_PARAM_construct_end());
  Bytes out(length);
  const bool ok = ctx && EVP_KDF_derive(ctx, out.data(), out.size(), params.data()) == 1;
  EVP_KDF_CTX_free(ctx);
  EVP_KDF_free(kdf);
  if (!ok) throw std::runtime_error("TLS13-KDF failed");
  return out;
}

Bytes filled(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
  return b;
}

struct ExpandRow {
  uint16_t suite;
  const char* label;
  size_t contextLength;
  size_t length;
};

class ExpandLabelAgainstOpenSsl : public ::testing::TestWithParam<ExpandRow> {};

TEST_P(ExpandLabelAgainstOpenSsl, SameBytes) {
  const ExpandRow& row = GetParam();
  KeySchedule ks(*CipherSuite::find(row.suite));
  Bytes secret = filled(ks.suite().hashLength, 0x11);
  Bytes context = filled(row.contextLength, 0x5a);
  EXPECT_EQ(ks.expandLabel(secret, row.label, context, row.length),
            opensslTls13Kdf(ks.suite(), EVP_KDF_HKDF_MODE_EXPAND_ONLY, secret, {}, row.label, context, row.length));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExpandLabelAgainstOpenSsl,
    ::testing::Values(ExpandRow{0x1301, "key", 0, 16}, ExpandRow{0x1301, "iv", 0, 12},
                      ExpandRow{0x1301, "c hs traffic", 32, 32}, ExpandRow{0x1301, "finished", 0, 32},
                      ExpandRow{0x1302, "key", 0, 32}, ExpandRow{0x1302, "s ap traffic", 48, 48},
                      ExpandRow{0x1302, "traffic upd", 0, 48}, ExpandRow{0x1303, "key", 0, 32},
                      // Longer than one hash block: the expand loop runs more than once.
                      ExpandRow{0x1301, "derived", 32, 100}, ExpandRow{0x1302, "exp master", 48, 200}));

// The extract stages as OpenSSL runs them: from no PSK to the handshake secret (the salt is
// the previous stage; OpenSSL derives "derived" from it itself), then to the master secret.
TEST(KeySchedule, ExtractStagesAgainstOpenSsl) {
  for (uint16_t id : {0x1301, 0x1302}) {
    KeySchedule ks(*CipherSuite::find(id));
    const size_t n = ks.suite().hashLength;
    Bytes early = ks.extract({}, {});
    EXPECT_EQ(early, opensslTls13Kdf(ks.suite(), EVP_KDF_HKDF_MODE_EXTRACT_ONLY, {}, {}, "derived", {}, n));
    Bytes shared = filled(32, 0x42);
    Bytes handshake = ks.extract(ks.deriveSecret(early, "derived", {}), shared);
    EXPECT_EQ(handshake, opensslTls13Kdf(ks.suite(), EVP_KDF_HKDF_MODE_EXTRACT_ONLY, shared, early, "derived", {}, n));
    Bytes master = ks.extract(ks.deriveSecret(handshake, "derived", {}), {});
    EXPECT_EQ(master, opensslTls13Kdf(ks.suite(), EVP_KDF_HKDF_MODE_EXTRACT_ONLY, {}, handshake, "derived", {}, n));
  }
}

// RFC 8448 section 3 (simple 1-RTT handshake): the early secret, its "derived" secret and the
// handshake secret from the trace's shared secret. The first two depend on nothing, and the test
// above derives all three the way OpenSSL does, so a mistyped value would fail here.
TEST(KeySchedule, Rfc8448ExtractStages) {
  KeySchedule ks(*CipherSuite::find(0x1301));
  Bytes early = ks.extract({}, {});
  EXPECT_EQ(early, hex("33 ad 0a 1c 60 7e c0 3b 09 e6 cd 98 93 68 0c e2 10 ad f3 00 aa 1f 26 60 e1 b2 2e 10 f1 70 f9 2a"));
  Bytes derived = ks.deriveSecret(early, "derived", {});
  EXPECT_EQ(derived, hex("6f 26 15 a1 08 c7 02 c5 67 8f 54 fc 9d ba b6 97 16 c0 76 18 9c 48 25 0c eb ea c3 57 6c 36 11 ba"));
  Bytes shared = hex("8b d4 05 4f b5 5b 9d 63 fd fb ac f9 f0 4b 9f 0d 35 e6 d6 3f 53 75 63 ef d4 62 72 90 0f 89 49 2d");
  Bytes handshake = hex("1d c8 26 e9 36 06 aa 6f dc 0a ad c1 2f 74 1b 01 04 6a a6 b9 9f 69 1e d2 21 a9 f0 ca 04 3f be ac");
  EXPECT_EQ(ks.extract(derived, shared), handshake);
  EXPECT_EQ(opensslTls13Kdf(ks.suite(), EVP_KDF_HKDF_MODE_EXTRACT_ONLY, shared, early, "derived", {}, 32), handshake);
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

// The TLS 1.3 record for sequence number `seq`, sealed by OpenSSL with a context of its own
// (RFC 8446 section 5.2: the nonce is the IV XORed with the sequence number).
Bytes opensslRecord(const KeySchedule& ks, ByteView secret, uint64_t seq, uint8_t type, const Bytes& data) {
  const Bytes key = ks.expandLabel(secret, "key", {}, ks.suite().keyLength);
  Bytes nonce = ks.expandLabel(secret, "iv", {}, 12);
  for (int i = 0; i < 8; ++i) nonce[11 - static_cast<size_t>(i)] ^= static_cast<uint8_t>(seq >> (8 * i));
  Bytes inner = data;
  inner.push_back(type);
  Bytes out{kContentApplicationData, 0x03, 0x03, static_cast<uint8_t>((inner.size() + 16) >> 8),
            static_cast<uint8_t>(inner.size() + 16)};
  out.resize(5 + inner.size() + 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0;
  const bool sealed = EVP_EncryptInit_ex(ctx, ks.suite().aead, nullptr, key.data(), nonce.data()) == 1 &&
                      EVP_EncryptUpdate(ctx, nullptr, &len, out.data(), 5) == 1 &&
                      EVP_EncryptUpdate(ctx, out.data() + 5, &len, inner.data(), static_cast<int>(inner.size())) == 1 &&
                      EVP_EncryptFinal_ex(ctx, out.data() + 5 + len, &len) == 1 &&
                      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, 16, out.data() + 5 + inner.size()) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!sealed) throw std::runtime_error("OpenSSL did not seal the reference record");
  return out;
}

// Every record of a stream, one after the other under the same key and again after a key
// change, is the one OpenSSL seals afresh for its sequence number; sealed behind bytes already
// in a buffer, it leaves those as they were.
TEST_P(RecordRoundTrip, EachRecordOfAStreamIsTheOneOpenSslSealsForItsSequenceNumber) {
  KeySchedule ks(*CipherSuite::find(GetParam()));
  const Bytes first(ks.suite().hashLength, 0x42), second(ks.suite().hashLength, 0x43);
  RecordProtection writer;
  writer.setSecret(ks, first);
  uint64_t seq = 0;
  for (size_t len : {size_t{0}, size_t{1000}, kMaxPlaintext, size_t{7}}) {
    const Bytes data(len, static_cast<uint8_t>(len));
    EXPECT_EQ(writer.seal(kContentApplicationData, data), opensslRecord(ks, first, seq++, kContentApplicationData, data))
        << len;
  }
  writer.setSecret(ks, second);
  Bytes buffer{9, 9, 9};
  writer.sealInto(buffer, kContentHandshake, Bytes(100, 5));
  writer.sealInto(buffer, kContentApplicationData, Bytes(200, 6));
  Bytes expected{9, 9, 9};
  for (const Bytes& rec : {opensslRecord(ks, second, 0, kContentHandshake, Bytes(100, 5)),
                           opensslRecord(ks, second, 1, kContentApplicationData, Bytes(200, 6))}) {
    expected.insert(expected.end(), rec.begin(), rec.end());
  }
  EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(Suites, RecordRoundTrip, ::testing::Values(0x1301, 0x1302, 0x1303));

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls
