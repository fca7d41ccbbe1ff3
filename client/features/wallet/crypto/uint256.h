#pragma once
// Unsigned 256-bit integers for amounts, gas and nonces: exact decimal and hexadecimal text,
// checked arithmetic (an overflow gives none, never a wrapped value).
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes.h"

namespace brelmx::wallet {

class Uint256 {
public:
    constexpr Uint256() = default;
    constexpr Uint256(std::uint64_t value) : m_limbs{value, 0, 0, 0} {}  // NOLINT: amounts read naturally

    // Up to 32 big-endian bytes.
    static std::optional<Uint256> fromBigEndian(ByteView bytes);
    // A JSON-RPC quantity: "0x" and 1 to 64 hexadecimal digits.
    static std::optional<Uint256> fromQuantity(std::string_view text);
    // Decimal digits only (no sign, blank or exponent).
    static std::optional<Uint256> fromDecimal(std::string_view text);
    // A typed amount in whole units ("1.1") to smallest units, exactly: at most `decimals`
    // fractional digits, digits on both sides of an optional point.
    static std::optional<Uint256> parseUnits(std::string_view text, unsigned decimals = 18);

    std::array<std::uint8_t, 32> toBigEndian() const;
    Bytes toMinimalBigEndian() const;  // no leading zero bytes; zero is empty (RLP's integer form)
    std::string toQuantity() const;    // "0x" and the digits without leading zeros ("0x0" for zero)
    std::string toDecimal() const;
    // Whole units with the fraction's trailing zeros dropped ("1.5", "2"), or exactly `places`
    // fractional digits when given, truncated.
    std::string formatUnits(unsigned decimals = 18, std::optional<unsigned> places = std::nullopt) const;
    double toDouble() const;

    // The quotient by a small divisor; the remainder goes to `remainder` when given.
    Uint256 dividedBy(std::uint32_t divisor, std::uint32_t* remainder = nullptr) const;

    bool isZero() const { return m_limbs == std::array<std::uint64_t, 4>{}; }
    std::optional<Uint256> checkedAdd(const Uint256& other) const;
    std::optional<Uint256> checkedSub(const Uint256& other) const;
    std::optional<Uint256> checkedMul(const Uint256& other) const;

    std::strong_ordering operator<=>(const Uint256& other) const;
    bool operator==(const Uint256& other) const = default;

private:
    // Divides in place by a small divisor and gives the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor);
    std::array<std::uint64_t, 4> m_limbs{};  // least significant first
};

} // namespace brelmx::wallet
