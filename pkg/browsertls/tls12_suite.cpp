#include "browsertls/tls12_suite.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/provider.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace browsertls {
namespace {

// RC4 lives in OpenSSL's legacy provider. It is loaded into a library context of its own, so
// that the rest of the process keeps the default provider's choices.
const EVP_CIPHER* legacyRc4() {
  static const EVP_CIPHER* rc4 = [] {
    OSSL_LIB_CTX* ctx = OSSL_LIB_CTX_new();
    if (!ctx || !OSSL_PROVIDER_load(ctx, "legacy")) return static_cast<EVP_CIPHER*>(nullptr);
    return EVP_CIPHER_fetch(ctx, "RC4", nullptr);
  }();
  return rc4;
}

std::vector<Tls12Suite> buildSuites() {
  using K = Tls12KeyExchange;
  using A = Tls12Auth;
  const EVP_MD* sha1 = EVP_sha1();
  const EVP_MD* sha256 = EVP_sha256();
  const EVP_MD* sha384 = EVP_sha384();
  const EVP_CIPHER* gcm128 = EVP_aes_128_gcm();
  const EVP_CIPHER* gcm256 = EVP_aes_256_gcm();
  const EVP_CIPHER* chacha = EVP_chacha20_poly1305();
  const EVP_CIPHER* cbc128 = EVP_aes_128_cbc();
  const EVP_CIPHER* cbc256 = EVP_aes_256_cbc();
  const EVP_CIPHER* des3 = EVP_des_ede3_cbc();
  const EVP_CIPHER* rc4 = legacyRc4();
  std::vector<Tls12Suite> s = {
      // AEADs
      {0xc02b, K::Ecdhe, A::Ecdsa, gcm128, nullptr, sha256, 16, 4, 8},
      {0xc02f, K::Ecdhe, A::Rsa, gcm128, nullptr, sha256, 16, 4, 8},
      {0xc02c, K::Ecdhe, A::Ecdsa, gcm256, nullptr, sha384, 32, 4, 8},
      {0xc030, K::Ecdhe, A::Rsa, gcm256, nullptr, sha384, 32, 4, 8},
      {0xcca9, K::Ecdhe, A::Ecdsa, chacha, nullptr, sha256, 32, 12, 0},
      {0xcca8, K::Ecdhe, A::Rsa, chacha, nullptr, sha256, 32, 12, 0},
      {0x009c, K::Rsa, A::Rsa, gcm128, nullptr, sha256, 16, 4, 8},
      {0x009d, K::Rsa, A::Rsa, gcm256, nullptr, sha384, 32, 4, 8},
      // CBC under HMAC
      {0xc009, K::Ecdhe, A::Ecdsa, cbc128, sha1, sha256, 16},
      {0xc00a, K::Ecdhe, A::Ecdsa, cbc256, sha1, sha256, 32},
      {0xc013, K::Ecdhe, A::Rsa, cbc128, sha1, sha256, 16},
      {0xc014, K::Ecdhe, A::Rsa, cbc256, sha1, sha256, 32},
      {0xc023, K::Ecdhe, A::Ecdsa, cbc128, sha256, sha256, 16},
      {0xc024, K::Ecdhe, A::Ecdsa, cbc256, sha384, sha384, 32},
      {0xc027, K::Ecdhe, A::Rsa, cbc128, sha256, sha256, 16},
      {0xc028, K::Ecdhe, A::Rsa, cbc256, sha384, sha384, 32},
      {0x002f, K::Rsa, A::Rsa, cbc128, sha1, sha256, 16},
      {0x0035, K::Rsa, A::Rsa, cbc256, sha1, sha256, 32},
      {0x003c, K::Rsa, A::Rsa, cbc128, sha256, sha256, 16},
      {0x003d, K::Rsa, A::Rsa, cbc256, sha256, sha256, 32},
      {0x0033, K::Dhe, A::Rsa, cbc128, sha1, sha256, 16},
      {0x0039, K::Dhe, A::Rsa, cbc256, sha1, sha256, 32},
      {0x0067, K::Dhe, A::Rsa, cbc128, sha256, sha256, 16},
      {0x006b, K::Dhe, A::Rsa, cbc256, sha256, sha256, 32},
      {0x0032, K::Dhe, A::Dsa, cbc128, sha1, sha256, 16},
      {0xc008, K::Ecdhe, A::Ecdsa, des3, sha1, sha256, 24},
      {0xc012, K::Ecdhe, A::Rsa, des3, sha1, sha256, 24},
      {0x000a, K::Rsa, A::Rsa, des3, sha1, sha256, 24},
  };
  if (rc4) {
    for (const Tls12Suite& r : std::vector<Tls12Suite>{{0xc007, K::Ecdhe, A::Ecdsa, rc4, sha1, sha256, 16},
                                                       {0xc011, K::Ecdhe, A::Rsa, rc4, sha1, sha256, 16},
                                                       {0x0005, K::Rsa, A::Rsa, rc4, sha1, sha256, 16},
                                                       {0x0004, K::Rsa, A::Rsa, rc4, EVP_md5(), sha256, 16}}) {
      s.push_back(r);
    }
  }
  return s;
}

}  // namespace

int Tls12Suite::certificateKeyType() const {
  switch (auth) {
    case Tls12Auth::Ecdsa: return EVP_PKEY_EC;
    case Tls12Auth::Dsa: return EVP_PKEY_DSA;
    case Tls12Auth::Rsa: break;
  }
  return EVP_PKEY_RSA;
}

const Tls12Suite* Tls12Suite::find(uint16_t id) {
  static const std::vector<Tls12Suite> suites = buildSuites();
  for (const auto& s : suites) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

Bytes tls12Prf(const EVP_MD* hash, ByteView secret, std::string_view label, ByteView seed, size_t length) {
  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "TLS1-PRF", nullptr);
  EVP_KDF_CTX* ctx = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
  EVP_KDF_free(kdf);
  Bytes labelled(label.begin(), label.end());
  labelled.insert(labelled.end(), seed.begin(), seed.end());
  std::string digest = EVP_MD_get0_name(hash);
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest.data(), 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SECRET, const_cast<uint8_t*>(secret.data()), secret.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SEED, labelled.data(), labelled.size()),
      OSSL_PARAM_construct_end()};
  Bytes out(length);
  const bool ok = ctx && EVP_KDF_derive(ctx, out.data(), out.size(), params) == 1;
  EVP_KDF_CTX_free(ctx);
  if (!ok) throw std::runtime_error("TLS 1.2 PRF failed");
  return out;
}

}  // namespace browsertls
