#include "internal/tunnel/ossh_keystream.h"

#include <openssl/rand.h>

#include <cstring>
#include <string>

namespace brelmvpn::tunnel {

core::Result<OsshKeyMaterial> osshDeriveKey(std::span<const std::uint8_t, kOsshSeedSize> seed,
                                            std::string_view keyword, std::string_view label) {
  std::string error;
  auto key = ossh::deriveKey(seed, keyword, label, &error);
  if (!key) return core::Error(error);
  return *key;
}

std::uint32_t osshRandomInt(std::uint32_t min, std::uint32_t max) {
  if (max <= min) return min;
  unsigned char b[4] = {0, 0, 0, 0};
  if (RAND_bytes(b, sizeof b) != 1) std::memset(b, 0, sizeof b);
  const std::uint32_t x = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  const std::uint64_t span = std::uint64_t{max} - min + 1;
  return static_cast<std::uint32_t>(min + x % span);
}

}  // namespace brelmvpn::tunnel
