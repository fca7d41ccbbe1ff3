#pragma once

#include <openssl/x509.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browsertls/client_hello.h"
#include "browsertls/fingerprint.h"
#include "brelmvless/result.h"

namespace brelmvless {

// The client version REALITY servers read from the first three bytes of the session id.
inline constexpr std::array<std::uint8_t, 3> kRealityClientVersion{25, 12, 8};

// The server's X25519 public key: URL-safe base64 without padding, else standard base64 with
// padding; 32 bytes.
Result<std::array<std::uint8_t, 32>> decodeRealityPublicKey(const std::string& text);
// Up to 16 hexadecimal digits; an odd count gets a leading 0. Empty gives no bytes.
Result<std::vector<std::uint8_t>> parseShortID(const std::string& text);
// A DNS host name fit for the server_name extension: 1 to 253 bytes, labels of 1 to 63 letters,
// digits, hyphens (not at either end) or underscores; nothing else (no CR, LF, NUL or spaces).
bool isValidServerName(const std::string& name);
// The browser a RealityFingerprint names; exact, case-sensitive, Chrome 133 for anything unknown.
browsertls::Fingerprint getClientHelloID(const std::string& name);

// Seals REALITY's authentication block into the hello's session id: version, Unix time and short
// id, AES-256-GCM under the auth key (HKDF-SHA256 of X25519 with the server's key, salted with the
// first 20 bytes of the random, info "REALITY"), nonce the last 12 bytes of the random, the whole
// hello with a zero session id as additional data. Gives the auth key.
Result<std::vector<std::uint8_t>> sealSessionId(browsertls::ClientHello& hello,
                                                const std::array<std::uint8_t, 32>& serverPublicKey,
                                                const std::array<std::uint8_t, 8>& shortId, std::uint32_t unixTime,
                                                const std::string& fingerprintName);

// A REALITY server's temporary certificate: an Ed25519 key whose certificate signature is
// HMAC-SHA512 of the 32 key bytes under the auth key.
bool isRealitySigned(X509* certificate, const std::vector<std::uint8_t>& authKey);

}  // namespace brelmvless
