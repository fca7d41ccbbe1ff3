#pragma once

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

inline constexpr std::size_t kOsshSeedSize = 16;
inline constexpr std::size_t kOsshKeyMaterialSize = 44;  // ChaCha20 key (32) and nonce (12)

// Direction labels of the key derivation, 16 ASCII bytes each, the same on both ends.
inline constexpr std::string_view kOsshClientToServer = "client_to_server";
inline constexpr std::string_view kOsshServerToClient = "server_to_client";

using OsshKeyMaterial = std::array<std::uint8_t, kOsshKeyMaterialSize>;

// Argon2id (libargon2: 1 pass, 64 MiB, 4 lanes) of the keyword with the seed and the direction
// label as the 32-byte salt.
core::Result<OsshKeyMaterial> osshDeriveKey(std::span<const std::uint8_t, kOsshSeedSize> seed,
                                            std::string_view keyword, std::string_view label);

// A random integer in [min, max] from 4 secure random bytes (reduced modulo the span); a failed
// draw leaves the bytes 0 and gives `min`.
std::uint32_t osshRandomInt(std::uint32_t min, std::uint32_t max);

// One direction's ChaCha20 keystream (RFC 8439, block counter from 0), XORed over the bytes
// given; each call continues where the last one stopped.
class OsshKeystream {
 public:
  static core::Result<OsshKeystream> create(const OsshKeyMaterial& keyAndNonce);

  void apply(std::uint8_t* data, std::size_t size);

 private:
  struct Free {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
  };
  explicit OsshKeystream(EVP_CIPHER_CTX* ctx) : m_ctx(ctx) {}

  std::unique_ptr<EVP_CIPHER_CTX, Free> m_ctx;
};

}  // namespace brelmvpn::tunnel
