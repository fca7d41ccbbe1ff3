#pragma once

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ossh {

inline constexpr std::size_t kSeedSize = 16;
inline constexpr std::size_t kKeyMaterialSize = 44;  // ChaCha20 key (32) and nonce (12)
// The fixed value after the seed by which the server knows it derived the right keys.
inline constexpr std::uint32_t kMagic = 0x0BF5CA7E;
inline constexpr std::uint32_t kMaxPadding = 8192;
inline constexpr std::size_t kPreambleHeadSize = kSeedSize + 8;  // seed, magic, padding length

// Direction labels of the key derivation, 16 ASCII bytes each, the same on both ends.
inline constexpr std::string_view kClientToServer = "client_to_server";
inline constexpr std::string_view kServerToClient = "server_to_client";

using KeyMaterial = std::array<std::uint8_t, kKeyMaterialSize>;

// Argon2id (1 pass, 64 MiB, 4 lanes) of the keyword with the seed and the direction label as the
// 32-byte salt; on failure empty, with libargon2's reason in `error`.
std::optional<KeyMaterial> deriveKey(std::span<const std::uint8_t, kSeedSize> seed, std::string_view keyword,
                                     std::string_view label, std::string* error = nullptr);

// One direction's ChaCha20 keystream (RFC 8439, block counter from 0), XORed over the bytes
// given; each call continues where the last one stopped.
class Keystream {
 public:
  static std::optional<Keystream> create(const KeyMaterial& keyAndNonce);

  void apply(std::uint8_t* data, std::size_t size);

 private:
  struct Free {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
  };
  explicit Keystream(EVP_CIPHER_CTX* ctx) : m_ctx(ctx) {}

  std::unique_ptr<EVP_CIPHER_CTX, Free> m_ctx;
};

}  // namespace ossh
