#pragma once

#include <openssl/x509.h>

#include <cstdint>

#include "browsertls/bytes.h"

namespace browsertls {

enum class SignatureContext {
  Tls13CertificateVerify,  // PSS, ECDSA and Ed25519 only
  Tls12KeyExchange,        // PKCS#1 v1.5 and the SHA-1 schemes too
};

// Verifies a handshake signature with the leaf's key; false for a scheme the context does not
// allow or that does not fit the key.
bool verifyHandshakeSignature(X509* leaf, uint16_t scheme, ByteView content, ByteView signature,
                              SignatureContext context);

}  // namespace browsertls
