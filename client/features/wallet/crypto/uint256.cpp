/*
 * Implements 256-bit unsigned arithmetic on four 64-bit limbs, least significant first. Text and
 * byte parsers build a value up from its digits and give none for bad or oversized input, and the
 * formatters take it apart again. Decimal parsing runs through the checked multiply and add, so
 * overflow is caught there, and decimal printing runs through repeated small division. Amounts
 * with a fraction are handled as shifted digit strings, which keeps them exact; only the
 * conversion to double can lose digits.
 */
#include "uint256.h"

#include <algorithm>

namespace brelmx::wallet {

namespace {

__extension__ using u128 = unsigned __int128;  // GCC and Clang both have it; pedantic mode asks for the marker

} // namespace

std::optional<Uint256> Uint256::fromBigEndian(ByteView bytes) {
    if (bytes.size() > 32) return std::nullopt;
    Uint256 out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The byte's distance from the end gives its bit position: {0x01, 0x02} puts 1 at bit 8
        // and 2 at bit 0, making 258. With nine bytes the first lands at bit 64, the start of the
        // second limb. Empty input gives zero.
        const std::size_t bit = (bytes.size() - 1 - i) * 8;
        out.m_limbs[bit / 64] |= std::uint64_t{bytes[i]} << (bit % 64);
    }
    return out;
}

std::optional<Uint256> Uint256::fromQuantity(std::string_view text) {
    if (!text.starts_with("0x")) return std::nullopt;
    text.remove_prefix(2);
    // With at most 64 digits of 4 bits each, the shifts below cannot push a set bit out of the top
    // limb.
    if (text.empty() || text.size() > 64) return std::nullopt;
    Uint256 out;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        // Goes from the top limb down so that each one takes the upper four bits of its lower
        // neighbour before that neighbour is shifted.
        for (int i = 3; i > 0; --i) out.m_limbs[i] = (out.m_limbs[i] << 4) | (out.m_limbs[i - 1] >> 60);
        out.m_limbs[0] = (out.m_limbs[0] << 4) | static_cast<std::uint64_t>(digit);
    }
    return out;
}

std::optional<Uint256> Uint256::fromDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Uint256 out;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // "42" goes 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42. Leading zeros are harmless, and a value
        // of 2^256 or more fails at one of the two checked steps.
        auto shifted = out.checkedMul(Uint256(10));
        if (!shifted) return std::nullopt;
        auto added = shifted->checkedAdd(Uint256(static_cast<std::uint64_t>(c - '0')));
        if (!added) return std::nullopt;
        out = *added;
    }
    return out;
}

std::optional<Uint256> Uint256::parseUnits(std::string_view text, unsigned decimals) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return std::nullopt;
    // Excess fractional digits are refused rather than rounded, even when they are zeros.
    if (fraction.size() > decimals) return std::nullopt;
    std::string digits(whole);
    digits.append(fraction);
    // "1.1" with 18 decimals becomes "11" and 17 zeros. Signs, blanks or a second point are still
    // in the string and make fromDecimal refuse it.
    digits.append(decimals - fraction.size(), '0');
    return fromDecimal(digits);
}

std::array<std::uint8_t, 32> Uint256::toBigEndian() const {
    std::array<std::uint8_t, 32> out{};
    for (std::size_t i = 0; i < 32; ++i) {
        const std::size_t bit = (31 - i) * 8;
        out[i] = static_cast<std::uint8_t>(m_limbs[bit / 64] >> (bit % 64));
    }
    return out;
}

Bytes Uint256::toMinimalBigEndian() const {
    const auto full = toBigEndian();
    const auto first = std::find_if(full.begin(), full.end(), [](std::uint8_t b) { return b != 0; });
    return Bytes(first, full.end());
}

std::string Uint256::toQuantity() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 63; i >= 0; --i) {
        const auto nibble = (m_limbs[static_cast<std::size_t>(i) / 16] >> ((i % 16) * 4)) & 0x0f;
        // Skips leading zeros only; once a digit has been written, later zeros are kept.
        if (out.empty() && nibble == 0) continue;
        out.push_back(digits[nibble]);
    }
    return "0x" + (out.empty() ? std::string("0") : out);
}

// Long division from the top limb, carrying the remainder down. The remainder stays below the
// divisor, so each partial quotient fits in 64 bits. The divisor must not be zero.
std::uint32_t Uint256::divideSmall(std::uint32_t divisor) {
    u128 remainder = 0;
    for (int i = 3; i >= 0; --i) {
        const u128 current = (remainder << 64) | m_limbs[static_cast<std::size_t>(i)];
        m_limbs[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(current / divisor);
        remainder = current % divisor;
    }
    return static_cast<std::uint32_t>(remainder);
}

Uint256 Uint256::dividedBy(std::uint32_t divisor, std::uint32_t* remainder) const {
    Uint256 out = *this;
    const std::uint32_t rest = out.divideSmall(divisor);
    if (remainder) *remainder = rest;
    return out;
}

std::string Uint256::toDecimal() const {
    Uint256 rest = *this;
    std::string out;
    // Digits come out lowest first, hence the reversal. The body runs at least once, so zero
    // prints as "0".
    do {
        out.push_back(static_cast<char>('0' + rest.divideSmall(10)));
    } while (!rest.isZero());
    std::reverse(out.begin(), out.end());
    return out;
}

std::string Uint256::formatUnits(unsigned decimals, std::optional<unsigned> places) const {
    std::string digits = toDecimal();
    // Pads so that one digit is left before the point: 5 with 2 decimals becomes "005" and prints
    // as "0.05".
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    if (places) {
        // Cuts or pads to the asked length without rounding: 1.999 to two places is "1.99". Zero
        // places drops the point as well.
        fraction.resize(*places, '0');
    } else {
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    return fraction.empty() ? whole : whole + "." + fraction;
}

double Uint256::toDouble() const {
    double out = 0;
    // The factor is 2^64, one limb. Values above 2^53 may be rounded, so this is not for exact
    // amounts.
    for (int i = 3; i >= 0; --i) out = out * 18446744073709551616.0 + static_cast<double>(m_limbs[static_cast<std::size_t>(i)]);
    return out;
}

std::optional<Uint256> Uint256::checkedAdd(const Uint256& other) const {
    Uint256 out;
    u128 carry = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const u128 sum = u128{m_limbs[i]} + other.m_limbs[i] + carry;
        out.m_limbs[i] = static_cast<std::uint64_t>(sum);
        carry = sum >> 64;
    }
    // A carry out of the top limb means the sum needs more than 256 bits.
    if (carry != 0) return std::nullopt;
    return out;
}

std::optional<Uint256> Uint256::checkedSub(const Uint256& other) const {
    // Ruling out a negative result first means that no borrow is left after the top limb.
    if (*this < other) return std::nullopt;
    Uint256 out;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Held in 128 bits because a full limb plus the borrow reaches 2^64. For 2^64 - 1 the low
        // limb borrows and becomes all ones, and the next goes from 1 to 0.
        const u128 subtrahend = u128{other.m_limbs[i]} + borrow;
        borrow = u128{m_limbs[i]} < subtrahend ? 1 : 0;
        out.m_limbs[i] = static_cast<std::uint64_t>((u128{borrow} << 64) + m_limbs[i] - subtrahend);
    }
    return out;
}

std::optional<Uint256> Uint256::checkedMul(const Uint256& other) const {
    std::array<std::uint64_t, 8> wide{};
    for (std::size_t i = 0; i < 4; ++i) {
        u128 carry = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Cannot overflow: the largest product plus two full limbs is exactly 2^128 - 1.
            const u128 product = u128{m_limbs[i]} * other.m_limbs[j] + wide[i + j] + carry;
            wide[i + j] = static_cast<std::uint64_t>(product);
            carry = product >> 64;
        }
        wide[i + 4] = static_cast<std::uint64_t>(carry);
    }
    // The full 512-bit product is formed first, so anything in the upper half is overflow.
    if (wide[4] | wide[5] | wide[6] | wide[7]) return std::nullopt;
    Uint256 out;
    std::copy(wide.begin(), wide.begin() + 4, out.m_limbs.begin());
    return out;
}

std::strong_ordering Uint256::operator<=>(const Uint256& other) const {
    // The highest limb that differs decides, so the scan starts at the top.
    for (int i = 3; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        if (m_limbs[index] != other.m_limbs[index]) return m_limbs[index] <=> other.m_limbs[index];
    }
    return std::strong_ordering::equal;
}

} // namespace brelmx::wallet
