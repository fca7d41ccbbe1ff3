#pragma once
// Hexadecimal text of byte strings as the chain's JSON-RPC writes it.
#include <optional>
#include <string>
#include <string_view>

#include "bytes.h"

namespace brelmx::wallet {

// Lower-case digits, with "0x" in front when asked.
std::string toHex(ByteView bytes, bool withPrefix = true);

// Reads an even number of hexadecimal digits (either case), with or without a leading "0x";
// anything else gives none.
std::optional<Bytes> fromHex(std::string_view text);

} // namespace brelmx::wallet
