/*
 * Builds contract call data and reads return data in 32-byte words. Encoding collects a head with
 * one word per argument and a tail for the dynamic contents, then joins them behind the selector.
 * Decoding checks every offset and length against the data before using it and gives none on a
 * mismatch.
 */
#include "abi_codec.h"

#include <algorithm>

#include "keccak256.h"

namespace brelmx::wallet {

namespace {

constexpr std::size_t word = 32;

void appendWord(Bytes& out, const Uint256& value) {
    const auto bytes = value.toBigEndian();
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Writes the length, the bytes, then zeros up to a full word. Five bytes get 27 zeros; for 32
// bytes or none the outer remainder makes the padding 0 instead of 32.
void appendPadded(Bytes& out, const Bytes& value) {
    appendWord(out, Uint256(value.size()));
    out.insert(out.end(), value.begin(), value.end());
    out.resize(out.size() + (word - value.size() % word) % word, 0);
}

std::optional<std::size_t> wordAsSize(ByteView data, std::size_t offset) {
    // The offset is compared first, because the unsigned subtraction would wrap for one beyond the
    // end.
    if (offset > data.size() || data.size() - offset < word) return std::nullopt;
    const auto value = Uint256::fromBigEndian(data.subspan(offset, word));
    // A value no larger than the data fits std::size_t, so reading the last eight bytes below
    // loses nothing.
    if (!value || *value > Uint256(data.size())) return std::nullopt;
    const auto bytes = value->toBigEndian();
    std::size_t out = 0;
    for (std::size_t i = 24; i < word; ++i) out = (out << 8) | bytes[i];
    return out;
}

} // namespace

std::array<std::uint8_t, 4> abiSelector(std::string_view signature) {
    const Hash256 hash = keccak256(signature);
    return {hash[0], hash[1], hash[2], hash[3]};
}

Bytes abiEncode(const std::vector<AbiValue>& arguments) {
    Bytes head;
    Bytes tail;
    const std::size_t headSize = arguments.size() * word;
    for (const auto& argument : arguments) {
        if (const auto* address = std::get_if<EthAddress>(&argument)) {
            head.resize(head.size() + 12, 0);
            head.insert(head.end(), address->bytes().begin(), address->bytes().end());
        } else if (const auto* number = std::get_if<Uint256>(&argument)) {
            appendWord(head, *number);
        } else if (const auto* flag = std::get_if<bool>(&argument)) {
            appendWord(head, Uint256(*flag ? 1 : 0));
        } else {
            // The offset counts from the start of the arguments and must be taken before the tail
            // grows. For an address and a five-byte string it is 64, and the whole encoding is 128
            // bytes.
            appendWord(head, Uint256(headSize + tail.size()));
            appendPadded(tail, std::get<AbiDynamicBytes>(argument).value);
        }
    }
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Bytes abiEncodeCall(std::string_view signature, const std::vector<AbiValue>& arguments) {
    const auto selector = abiSelector(signature);
    Bytes out(selector.begin(), selector.end());
    const Bytes body = abiEncode(arguments);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<Uint256> abiDecodeUint256(ByteView returnData) {
    if (returnData.size() != word) return std::nullopt;
    return Uint256::fromBigEndian(returnData);
}

std::optional<bool> abiDecodeBool(ByteView returnData) {
    const auto value = abiDecodeUint256(returnData);
    // A word above 1 is refused, not read as true.
    if (!value || *value > Uint256(1)) return std::nullopt;
    return !value->isZero();
}

std::optional<std::string> abiDecodeRevertReason(ByteView revertData) {
    const auto selector = abiSelector("Error(string)");
    if (revertData.size() < 4 || !std::equal(selector.begin(), selector.end(), revertData.begin())) return std::nullopt;
    const ByteView body = revertData.subspan(4);
    const auto offset = wordAsSize(body, 0);
    if (!offset) return std::nullopt;
    const auto length = wordAsSize(body, *offset);
    // wordAsSize has already shown that a whole word lies at the offset, so this subtraction
    // cannot wrap.
    if (!length || body.size() - *offset - word < *length) return std::nullopt;
    const auto text = body.subspan(*offset + word, *length);
    return std::string(text.begin(), text.end());
}

} // namespace brelmx::wallet
