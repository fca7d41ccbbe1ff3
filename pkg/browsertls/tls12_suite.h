#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <string_view>

#include "browsertls/bytes.h"

namespace browsertls {

// A TLS 1.2 ECDHE suite with an AEAD (RFC 5289, RFC 7905): what the browsers' hellos offer first.
struct Tls12Suite {
  uint16_t id = 0;
  const EVP_CIPHER* aead = nullptr;
  const EVP_MD* prfHash = nullptr;
  size_t keyLength = 0;
  size_t fixedIvLength = 0;        // from the key block: 4 for GCM, 12 for ChaCha20-Poly1305
  size_t explicitNonceLength = 0;  // sent in each record: 8 for GCM, none for ChaCha20-Poly1305
  bool ecdsa = false;              // the server signs with an EC key, else with RSA

  // Nothing for an id this client does not implement in TLS 1.2.
  static const Tls12Suite* find(uint16_t id);
};

// The TLS 1.2 PRF (RFC 5246 section 5) with the suite's hash.
Bytes tls12Prf(const EVP_MD* hash, ByteView secret, std::string_view label, ByteView seed, size_t length);

}  // namespace browsertls
