#pragma once

#include <openssl/evp.h>

#include <optional>
#include <string>

#include "browsertls/bytes.h"

namespace browsertls {

// TLS 1.2 RSA key exchange: the pre-master secret encrypted to the server's key with PKCS#1
// v1.5 (RFC 5246 section 7.4.7.1); nothing when the key cannot take it.
std::optional<Bytes> rsaEncryptPreMasterSecret(EVP_PKEY* serverKey, ByteView preMasterSecret);

// TLS 1.2 finite-field Diffie-Hellman (RFC 5246 section 8.1.2) on the server's group.
struct FfdheAgreement {
  Bytes clientPublic;
  Bytes preMasterSecret;  // leading zero bytes stripped
  std::string error;      // why the server's parameters were refused, when they were
};
FfdheAgreement ffdheAgree(ByteView prime, ByteView generator, ByteView serverPublic);

}  // namespace browsertls
