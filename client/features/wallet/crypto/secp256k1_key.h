#pragma once
// A secp256k1 account key (libsecp256k1): its public key and address, and recoverable
// signatures over 32-byte digests with RFC 6979 nonces and low s.
#include <array>
#include <cstdint>
#include <optional>

#include "bytes.h"
#include "eth_address.h"
#include "keccak256.h"

namespace brelmx::wallet {

struct RecoverableSignature {
    std::array<std::uint8_t, 32> r{};
    std::array<std::uint8_t, 32> s{};
    int recoveryId = 0;  // 0 or 1
};

class Secp256k1Key {
public:
    // None when the bytes are not a valid secret (zero or not below the group order).
    static std::optional<Secp256k1Key> fromPrivateKey(ByteView secret);
    Secp256k1Key(const Secp256k1Key&) = default;
    Secp256k1Key& operator=(const Secp256k1Key&) = default;
    ~Secp256k1Key();

    const std::array<std::uint8_t, 32>& privateKey() const { return m_secret; }
    // 33-byte compressed form (BIP-32) and the 64 coordinate bytes (addresses).
    std::array<std::uint8_t, 33> compressedPublicKey() const;
    std::array<std::uint8_t, 64> publicKeyXY() const;
    const EthAddress& address() const { return m_address; }

    RecoverableSignature sign(const Hash256& digest) const;

private:
    Secp256k1Key(const std::array<std::uint8_t, 32>& secret, const EthAddress& address) : m_secret(secret), m_address(address) {}
    std::array<std::uint8_t, 32> m_secret;
    EthAddress m_address;
};

// The address whose key made the signature, or none for a signature that recovers no key.
std::optional<EthAddress> recoverSigner(const Hash256& digest, const RecoverableSignature& signature);

// Adds a tweak to a secret modulo the group order (BIP-32 child keys); none when the result is invalid.
std::optional<std::array<std::uint8_t, 32>> addSecretTweak(ByteView secret, ByteView tweak);

} // namespace brelmx::wallet
