#pragma once

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browsertls/key_schedule.h"

namespace brelmvless::testing {

// The REALITY server's handshake without I/O, shared by the test server and the fuzzer that
// plays a server to our client.
using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::size_t v);
void put24(Bytes& b, std::size_t v);
std::size_t get16(const Bytes& b, std::size_t at);
Bytes handshakeMessage(std::uint8_t type, const Bytes& body);

struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

struct ParsedHello {
  Bytes message;  // the handshake message, header included
  Bytes random, sessionId, x25519;
};
// The ClientHello in a record; none unless it has a 32-byte session id and an X25519 share.
std::optional<ParsedHello> parseHello(const Bytes& record);

Bytes x25519Derive(EVP_PKEY* own, const Bytes& peerPublic);

// The server's side of the session-id check: the auth key when the block opens, else why not.
struct Opened {
  Bytes authKey;
  Bytes plain;
  std::string error;
};
Opened openSessionId(const ParsedHello& h, const std::array<std::uint8_t, 32>& privateKey);

// A fresh Ed25519 certificate whose signature field is HMAC-SHA512(authKey, public key).
std::pair<Pkey, Bytes> temporaryCertificate(const Bytes& authKey);

// The server's first flight to an accepted hello: TLS_AES_128_GCM_SHA256 with X25519, the
// temporary certificate and an Ed25519 CertificateVerify, as REALITY servers sign. `keys` holds
// the handshake secrets afterwards; `encrypted` is the plaintext to seal under the server's.
struct ServerFlight {
  Bytes serverHelloRecord;
  Bytes encrypted;   // EncryptedExtensions, Certificate, CertificateVerify, Finished
  Bytes transcript;  // through the server's Finished
};
ServerFlight serverFlight(const ParsedHello& hello, const Bytes& authKey, browsertls::KeySchedule& keys);

}  // namespace brelmvless::testing
