#include "browsertls/cipher_suite.h"

namespace browsertls {

const CipherSuite* CipherSuite::find(uint16_t id) {
  static const CipherSuite suites[] = {
      {0x1301, EVP_aes_128_gcm(), EVP_sha256(), 16, 32},
      {0x1302, EVP_aes_256_gcm(), EVP_sha384(), 32, 48},
      {0x1303, EVP_chacha20_poly1305(), EVP_sha256(), 32, 32},
  };
  for (const auto& s : suites) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

}  // namespace browsertls
