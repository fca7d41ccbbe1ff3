#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <string_view>

#include "browsertls/bytes.h"

namespace browsertls {

enum class Tls12KeyExchange { Ecdhe, Dhe, Rsa };
enum class Tls12Auth { Ecdsa, Rsa, Dsa };

// A TLS 1.2 suite that the browsers' hellos offer: ECDHE, DHE or RSA key exchange with an AEAD
// (RFC 5288, 5289, 7905), or with a CBC or stream cipher under HMAC (RFC 5246, 4492).
struct Tls12Suite {
  uint16_t id = 0;
  Tls12KeyExchange keyExchange = Tls12KeyExchange::Ecdhe;
  Tls12Auth auth = Tls12Auth::Rsa;
  const EVP_CIPHER* cipher = nullptr;
  const EVP_MD* mac = nullptr;  // none for an AEAD
  const EVP_MD* prfHash = nullptr;
  size_t keyLength = 0;
  size_t fixedIvLength = 0;        // AEADs: 4 for GCM, 12 for ChaCha20-Poly1305, from the key block
  size_t explicitNonceLength = 0;  // AEADs: sent in each record, 8 for GCM, none for ChaCha20-Poly1305

  bool aead() const { return mac == nullptr; }
  size_t macLength() const { return mac ? static_cast<size_t>(EVP_MD_get_size(mac)) : 0; }
  // The key type the server's certificate must have.
  int certificateKeyType() const;

  // Nothing for an id this client does not implement in TLS 1.2 (RC4 needs OpenSSL's legacy
  // provider, and is missing where that is not installed).
  static const Tls12Suite* find(uint16_t id);
};

// The TLS 1.2 PRF (RFC 5246 section 5) with the suite's hash.
Bytes tls12Prf(const EVP_MD* hash, ByteView secret, std::string_view label, ByteView seed, size_t length);

}  // namespace browsertls
