#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "internal/core/result.h"
#include "ossh/ossh_keys.h"

namespace brelmvpn::tunnel {

// The primitives shared with the server side live in pkg/ossh; these are the client's names.
inline constexpr std::size_t kOsshSeedSize = ossh::kSeedSize;
inline constexpr std::size_t kOsshKeyMaterialSize = ossh::kKeyMaterialSize;
inline constexpr std::string_view kOsshClientToServer = ossh::kClientToServer;
inline constexpr std::string_view kOsshServerToClient = ossh::kServerToClient;

using OsshKeyMaterial = ossh::KeyMaterial;
using OsshKeystream = ossh::Keystream;

// Argon2id (libargon2: 1 pass, 64 MiB, 4 lanes) of the keyword with the seed and the direction
// label as the 32-byte salt.
core::Result<OsshKeyMaterial> osshDeriveKey(std::span<const std::uint8_t, kOsshSeedSize> seed,
                                            std::string_view keyword, std::string_view label);

// A random integer in [min, max] from 4 secure random bytes (reduced modulo the span); a failed
// draw leaves the bytes 0 and gives `min`.
std::uint32_t osshRandomInt(std::uint32_t min, std::uint32_t max);

}  // namespace brelmvpn::tunnel
