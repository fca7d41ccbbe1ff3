/*
 * Reads, checks and prints account addresses, and derives one from a public key. Parsing rests on
 * classify, which settles length, prefix, digits and letter case before any byte is converted. The
 * same case rule serves both to check typed text and to print an address.
 */
#include "eth_address.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "hex_codec.h"
#include "keccak256.h"

namespace brelmx::wallet {

namespace {

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// EIP-55: a letter is upper case when the matching nibble of keccak256(lower-case hex) is 8 or more.
std::string checksumCase(std::string_view lowerDigits) {
    // The hash covers the ASCII digits without the prefix, not the 20 bytes they stand for.
    const Hash256 hash = keccak256(lowerDigits);
    std::string out(lowerDigits);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Digit i pairs with nibble i of the hash, high half first: digit 5 uses the low half of
        // hash[2]. Decimal digits pass through toupper unchanged.
        const std::uint8_t nibble = (i % 2 == 0) ? hash[i / 2] >> 4 : hash[i / 2] & 0x0f;
        if (nibble >= 8) out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    }
    return out;
}

} // namespace

EthAddress::Form EthAddress::classify(std::string_view text) {
    if (text.size() != 42 || !text.starts_with("0x")) return Form::Invalid;
    const std::string_view digits = text.substr(2);
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit)) return Form::Invalid;
    const bool anyLower = std::any_of(digits.begin(), digits.end(), [](char c) { return c >= 'a' && c <= 'f'; });
    const bool anyUpper = std::any_of(digits.begin(), digits.end(), [](char c) { return c >= 'A' && c <= 'F'; });
    // Text made of decimal digits alone also lands here, as it has no letters to carry a checksum.
    if (!anyLower || !anyUpper) return Form::SingleCase;
    std::string lower(digits);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return checksumCase(lower) == digits ? Form::Checksummed : Form::BadChecksum;
}

std::optional<EthAddress> EthAddress::parse(std::string_view text) {
    const Form form = classify(text);
    if (form != Form::SingleCase && form != Form::Checksummed) return std::nullopt;
    // classify has already proved 40 hexadecimal digits, so this conversion yields exactly 20
    // bytes and can be dereferenced unchecked.
    const auto bytes = fromHex(text);
    std::array<std::uint8_t, 20> raw{};
    std::copy(bytes->begin(), bytes->end(), raw.begin());
    return EthAddress(raw);
}

EthAddress EthAddress::fromPublicKey(ByteView uncompressedXY) {
    if (uncompressedXY.size() != 64) throw std::invalid_argument("public key must be 64 bytes of x and y");
    const Hash256 hash = keccak256(uncompressedXY);
    std::array<std::uint8_t, 20> raw{};
    // The address is the last 20 of the 32 hash bytes.
    std::copy(hash.end() - 20, hash.end(), raw.begin());
    return EthAddress(raw);
}

std::string EthAddress::lowerHex() const { return toHex(m_bytes); }

std::string EthAddress::checksummed() const { return "0x" + checksumCase(toHex(m_bytes, false)); }

std::optional<std::string> toChecksumAddress(std::string_view text) {
    const auto address = EthAddress::parse(text);
    if (!address) return std::nullopt;
    return address->checksummed();
}

} // namespace brelmx::wallet
