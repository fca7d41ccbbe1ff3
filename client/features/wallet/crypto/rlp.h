#pragma once
// Recursive-length prefix encoding, the wire form of transactions.
#include <optional>
#include <variant>
#include <vector>

#include "bytes.h"

namespace brelmx::wallet {

// A decoded item: a byte string or a list of items.
struct RlpItem {
    std::variant<Bytes, std::vector<RlpItem>> value;

    bool isList() const { return std::holds_alternative<std::vector<RlpItem>>(value); }
    const Bytes& bytes() const { return std::get<Bytes>(value); }
    const std::vector<RlpItem>& list() const { return std::get<std::vector<RlpItem>>(value); }
};

Bytes rlpEncodeBytes(ByteView bytes);
// Joins items that are already encoded into one list.
Bytes rlpEncodeList(const std::vector<Bytes>& encodedItems);

// Reads exactly one item spanning the whole input, refusing every non-canonical form (a single
// byte below 0x80 in a prefixed string, length fields with leading zeros or that a shorter
// form would carry) and nesting deeper than 32 lists.
std::optional<RlpItem> rlpDecode(ByteView input);

} // namespace brelmx::wallet
