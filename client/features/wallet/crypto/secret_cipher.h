#pragma once
// The wallet's symmetric primitives through OpenSSL: AES-256-GCM with a random 12-byte nonce and
// a 16-byte tag (nonce, ciphertext and tag joined), PBKDF2, HMAC-SHA-512, SHA-256, the
// system's secure random source and standard base64.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes.h"

namespace brelmx::wallet {

Bytes secureRandomBytes(std::size_t count);

Bytes aesGcmSeal(ByteView key32, ByteView plaintext);
// None when the key is wrong or any byte was changed (the tag check fails).
std::optional<Bytes> aesGcmOpen(ByteView key32, ByteView sealed);

Bytes pbkdf2Sha256(std::string_view password, ByteView salt, unsigned iterations, std::size_t length);
Bytes pbkdf2Sha512(std::string_view password, ByteView salt, unsigned iterations, std::size_t length);
std::array<std::uint8_t, 64> hmacSha512(ByteView key, ByteView data);
std::array<std::uint8_t, 32> sha256(ByteView data);

std::string base64Encode(ByteView bytes);
// Standard alphabet with padding; anything else gives none.
std::optional<Bytes> base64Decode(std::string_view text);

inline ByteView bytesOf(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

} // namespace brelmx::wallet
