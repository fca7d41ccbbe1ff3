#pragma once
// An account address: 20 bytes, written "0x" and 40 hexadecimal digits, in the EIP-55
// mixed-case checksum form when shown.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes.h"

namespace brelmx::wallet {

class EthAddress {
public:
    // How a typed address text reads.
    enum class Form {
        Invalid,      // not "0x" and 40 hexadecimal digits
        BadChecksum,  // mixed case that is not the EIP-55 checksum: most likely a typing error
        SingleCase,   // all lower or all upper case: carries no checksum
        Checksummed,  // mixed case that matches the checksum
    };

    static Form classify(std::string_view text);
    // Accepts SingleCase and Checksummed texts; spaces around the text are not trimmed.
    static std::optional<EthAddress> parse(std::string_view text);
    static EthAddress fromBytes(const std::array<std::uint8_t, 20>& bytes) { return EthAddress(bytes); }
    // The address of a secp256k1 public key given as its 64 coordinate bytes (x then y).
    static EthAddress fromPublicKey(ByteView uncompressedXY);

    const std::array<std::uint8_t, 20>& bytes() const { return m_bytes; }
    std::string lowerHex() const;  // "0x" + 40 lower-case digits, as JSON-RPC sends it
    std::string checksummed() const;  // EIP-55

    bool operator==(const EthAddress&) const = default;

private:
    explicit EthAddress(const std::array<std::uint8_t, 20>& bytes) : m_bytes(bytes) {}
    std::array<std::uint8_t, 20> m_bytes;
};

// The EIP-55 form of an address text, or none when it is not an address (a bad checksum too).
std::optional<std::string> toChecksumAddress(std::string_view text);

} // namespace brelmx::wallet
