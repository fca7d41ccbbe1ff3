#include "internal/tunnel/ossh_keystream.h"

#include <argon2.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace brelmvpn::tunnel {

core::Result<OsshKeyMaterial> osshDeriveKey(std::span<const std::uint8_t, kOsshSeedSize> seed,
                                            std::string_view keyword, std::string_view label) {
  std::vector<std::uint8_t> salt(seed.begin(), seed.end());
  salt.insert(salt.end(), label.begin(), label.end());
  OsshKeyMaterial out{};
  const int rc = argon2id_hash_raw(1, 65536, 4, keyword.data(), keyword.size(), salt.data(), salt.size(), out.data(),
                                   out.size());
  if (rc != ARGON2_OK) return core::Error(std::string("argon2id: ") + argon2_error_message(rc));
  return out;
}

std::uint32_t osshRandomInt(std::uint32_t min, std::uint32_t max) {
  if (max <= min) return min;
  unsigned char b[4] = {0, 0, 0, 0};
  if (RAND_bytes(b, sizeof b) != 1) std::memset(b, 0, sizeof b);
  const std::uint32_t x = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  const std::uint64_t span = std::uint64_t{max} - min + 1;
  return static_cast<std::uint32_t>(min + x % span);
}

core::Result<OsshKeystream> OsshKeystream::create(const OsshKeyMaterial& keyAndNonce) {
  // OpenSSL's ChaCha20 IV is the 32-bit little-endian block counter followed by the nonce.
  std::uint8_t iv[16] = {};
  std::memcpy(iv + 4, keyAndNonce.data() + 32, 12);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx || EVP_EncryptInit_ex(ctx, EVP_chacha20(), nullptr, keyAndNonce.data(), iv) != 1) {
    EVP_CIPHER_CTX_free(ctx);
    return core::Error("chacha20 setup failed");
  }
  return OsshKeystream(ctx);
}

void OsshKeystream::apply(std::uint8_t* data, std::size_t size) {
  // In place, in pieces that fit an int; a stream cipher cannot fail on valid lengths.
  while (size > 0) {
    const int n = static_cast<int>(std::min<std::size_t>(size, INT_MAX / 2));
    int out = 0;
    EVP_EncryptUpdate(m_ctx.get(), data, &out, data, n);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace brelmvpn::tunnel
