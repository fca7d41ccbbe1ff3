#pragma once
// The byte string every wallet primitive takes and gives.
#include <cstdint>
#include <span>
#include <vector>

namespace brelmx::wallet {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

} // namespace brelmx::wallet
