#include "ossh/ossh_keys.h"

#include <argon2.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace ossh {

std::optional<KeyMaterial> deriveKey(std::span<const std::uint8_t, kSeedSize> seed, std::string_view keyword,
                                     std::string_view label, std::string* error) {
  std::vector<std::uint8_t> salt(seed.begin(), seed.end());
  salt.insert(salt.end(), label.begin(), label.end());
  KeyMaterial out{};
  const int rc = argon2id_hash_raw(1, 65536, 4, keyword.data(), keyword.size(), salt.data(), salt.size(), out.data(),
                                   out.size());
  if (rc != ARGON2_OK) {
    if (error) *error = std::string("argon2id: ") + argon2_error_message(rc);
    return std::nullopt;
  }
  return out;
}

std::optional<Keystream> Keystream::create(const KeyMaterial& keyAndNonce) {
  // OpenSSL's ChaCha20 IV is the 32-bit little-endian block counter followed by the nonce.
  std::uint8_t iv[16] = {};
  std::memcpy(iv + 4, keyAndNonce.data() + 32, 12);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx || EVP_EncryptInit_ex(ctx, EVP_chacha20(), nullptr, keyAndNonce.data(), iv) != 1) {
    EVP_CIPHER_CTX_free(ctx);
    return std::nullopt;
  }
  return Keystream(ctx);
}

void Keystream::apply(std::uint8_t* data, std::size_t size) {
  // In place, in pieces that fit an int; a stream cipher cannot fail on valid lengths.
  while (size > 0) {
    const int n = static_cast<int>(std::min<std::size_t>(size, INT_MAX / 2));
    int out = 0;
    EVP_EncryptUpdate(m_ctx.get(), data, &out, data, n);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace ossh
