#include "browsertls/tls12_suite.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>

#include <stdexcept>
#include <string>

namespace browsertls {

const Tls12Suite* Tls12Suite::find(uint16_t id) {
  static const Tls12Suite suites[] = {
      {0xc02b, EVP_aes_128_gcm(), EVP_sha256(), 16, 4, 8, true},
      {0xc02f, EVP_aes_128_gcm(), EVP_sha256(), 16, 4, 8, false},
      {0xc02c, EVP_aes_256_gcm(), EVP_sha384(), 32, 4, 8, true},
      {0xc030, EVP_aes_256_gcm(), EVP_sha384(), 32, 4, 8, false},
      {0xcca9, EVP_chacha20_poly1305(), EVP_sha256(), 32, 12, 0, true},
      {0xcca8, EVP_chacha20_poly1305(), EVP_sha256(), 32, 12, 0, false},
  };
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
