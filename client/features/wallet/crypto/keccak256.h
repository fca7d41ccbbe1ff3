#pragma once
// Keccak-256 as Ethereum uses it: the original Keccak padding (0x01), not SHA3-256's (0x06).
// OpenSSL 3.0 offers only the latter, so the permutation is ours.
#include <array>
#include <cstdint>
#include <string_view>

#include "bytes.h"

namespace brelmx::wallet {

using Hash256 = std::array<std::uint8_t, 32>;

Hash256 keccak256(ByteView data);
Hash256 keccak256(std::string_view text);

} // namespace brelmx::wallet
