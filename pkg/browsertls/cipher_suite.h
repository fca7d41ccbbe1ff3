#pragma once

#include <openssl/evp.h>

#include <cstdint>

namespace browsertls {

// A TLS 1.3 cipher suite: its AEAD and the transcript hash.
struct CipherSuite {
  uint16_t id = 0;
  const EVP_CIPHER* aead = nullptr;
  const EVP_MD* hash = nullptr;
  size_t keyLength = 0;
  size_t hashLength = 0;

  // Nothing for an id this client does not implement.
  static const CipherSuite* find(uint16_t id);
};

}  // namespace browsertls
