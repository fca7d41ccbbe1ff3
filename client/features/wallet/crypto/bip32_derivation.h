#pragma once
// BIP-32 private derivation from a BIP-39 seed along a path such as "m/44'/60'/0'/0/0".
#include <optional>
#include <string_view>

#include "bytes.h"
#include "secp256k1_key.h"

namespace brelmx::wallet {

// The account path every wallet of this client uses.
inline constexpr std::string_view ethereumAccountPath = "m/44'/60'/0'/0/0";

// None for a malformed path or the (astronomically rare) invalid child key.
std::optional<Secp256k1Key> deriveBip32Key(ByteView seed, std::string_view path);

} // namespace brelmx::wallet
