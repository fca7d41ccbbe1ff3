#pragma once
// The contract ABI the wallet needs: function selectors, call data of static words (address,
// uint256, bool) and dynamic byte strings (string, bytes), and strict decoders of return data.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bytes.h"
#include "eth_address.h"
#include "uint256.h"

namespace brelmx::wallet {

// A string or bytes argument: both are encoded as length and padded bytes.
struct AbiDynamicBytes {
    Bytes value;
};

using AbiValue = std::variant<EthAddress, Uint256, bool, AbiDynamicBytes>;

std::array<std::uint8_t, 4> abiSelector(std::string_view signature);
// The selector of `signature` followed by the encoded arguments; the argument kinds must be those
// the signature names (the caller's duty: the encoder does not parse the signature).
Bytes abiEncodeCall(std::string_view signature, const std::vector<AbiValue>& arguments);
// The arguments alone, as abi.encode writes them.
Bytes abiEncode(const std::vector<AbiValue>& arguments);

// Exactly one 32-byte word.
std::optional<Uint256> abiDecodeUint256(ByteView returnData);
// One word holding 0 or 1.
std::optional<bool> abiDecodeBool(ByteView returnData);
// The reason of a revert with Error(string), or none when the data is not one.
std::optional<std::string> abiDecodeRevertReason(ByteView revertData);

} // namespace brelmx::wallet
