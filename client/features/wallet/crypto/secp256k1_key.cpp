/*
 * Wraps libsecp256k1 for account keys: checking a secret, deriving its public key and address,
 * signing digests and recovering signers. All calls share one context, created on first use. A key
 * can only be built through fromPrivateKey, so the other methods rely on the secret being valid
 * and treat a library failure as an exception, whereas bad outside input gives none.
 */
#include "secp256k1_key.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace brelmx::wallet {

namespace {

// Initialisation of a function-local static runs once even when several threads arrive together.
// The context is kept for the life of the process.
const secp256k1_context* context() {
    static secp256k1_context* ctx = [] {
        secp256k1_context* made = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
        // Blinding against side channels in signing and key generation.
        unsigned char seed[32];
        // Without a seed the context still signs correctly, only unblinded.
        if (RAND_bytes(seed, sizeof seed) == 1 && secp256k1_context_randomize(made, seed) != 1) seed[0] = 0;
        // A plain memset on a buffer about to go out of scope could be optimised away; this call
        // is not.
        OPENSSL_cleanse(seed, sizeof seed);
        return made;
    }();
    return ctx;
}

secp256k1_pubkey publicKeyOf(const std::array<std::uint8_t, 32>& secret) {
    secp256k1_pubkey key;
    if (secp256k1_ec_pubkey_create(context(), &key, secret.data()) != 1) throw std::runtime_error("secp256k1: public key derivation failed");
    return key;
}

std::array<std::uint8_t, 64> coordinates(const secp256k1_pubkey& key) {
    std::array<std::uint8_t, 65> full{};
    std::size_t length = full.size();
    secp256k1_ec_pubkey_serialize(context(), full.data(), &length, &key, SECP256K1_EC_UNCOMPRESSED);
    std::array<std::uint8_t, 64> xy{};
    // The uncompressed form starts with a format byte, which is skipped to leave x and then y.
    std::copy(full.begin() + 1, full.end(), xy.begin());
    return xy;
}

} // namespace

std::optional<Secp256k1Key> Secp256k1Key::fromPrivateKey(ByteView secret) {
    // The size is checked first because the library reads 32 bytes from the pointer whatever the
    // view's length.
    if (secret.size() != 32 || secp256k1_ec_seckey_verify(context(), secret.data()) != 1) return std::nullopt;
    std::array<std::uint8_t, 32> bytes{};
    std::copy(secret.begin(), secret.end(), bytes.begin());
    const auto xy = coordinates(publicKeyOf(bytes));
    // The address is derived once here and kept, while the public key is computed anew from the
    // secret on each request.
    return Secp256k1Key(bytes, EthAddress::fromPublicKey(xy));
}

// Each copy of a key holds its own secret and wipes it when destroyed.
Secp256k1Key::~Secp256k1Key() { OPENSSL_cleanse(m_secret.data(), m_secret.size()); }

std::array<std::uint8_t, 33> Secp256k1Key::compressedPublicKey() const {
    const secp256k1_pubkey key = publicKeyOf(m_secret);
    std::array<std::uint8_t, 33> out{};
    std::size_t length = out.size();
    secp256k1_ec_pubkey_serialize(context(), out.data(), &length, &key, SECP256K1_EC_COMPRESSED);
    return out;
}

std::array<std::uint8_t, 64> Secp256k1Key::publicKeyXY() const { return coordinates(publicKeyOf(m_secret)); }

RecoverableSignature Secp256k1Key::sign(const Hash256& digest) const {
    secp256k1_ecdsa_recoverable_signature raw;
    // The null nonce function selects the library's deterministic default, so the same key and
    // digest give the same signature.
    if (secp256k1_ecdsa_sign_recoverable(context(), &raw, digest.data(), m_secret.data(), nullptr, nullptr) != 1)
        throw std::runtime_error("secp256k1: signing failed");
    std::array<std::uint8_t, 64> compact{};
    RecoverableSignature out;
    secp256k1_ecdsa_recoverable_signature_serialize_compact(context(), compact.data(), &out.recoveryId, &raw);
    std::copy(compact.begin(), compact.begin() + 32, out.r.begin());
    std::copy(compact.begin() + 32, compact.end(), out.s.begin());
    return out;
}

std::optional<EthAddress> recoverSigner(const Hash256& digest, const RecoverableSignature& signature) {
    // The library treats an id outside 0 to 3 as a misuse by the caller, which aborts by default,
    // so it must be refused before the parse.
    if (signature.recoveryId < 0 || signature.recoveryId > 3) return std::nullopt;
    std::array<std::uint8_t, 64> compact{};
    std::copy(signature.r.begin(), signature.r.end(), compact.begin());
    std::copy(signature.s.begin(), signature.s.end(), compact.begin() + 32);
    secp256k1_ecdsa_recoverable_signature raw;
    // Fails when r or s is not below the group order.
    if (secp256k1_ecdsa_recoverable_signature_parse_compact(context(), &raw, compact.data(), signature.recoveryId) != 1) return std::nullopt;
    secp256k1_pubkey key;
    if (secp256k1_ecdsa_recover(context(), &key, &raw, digest.data()) != 1) return std::nullopt;
    return EthAddress::fromPublicKey(coordinates(key));
}

std::optional<std::array<std::uint8_t, 32>> addSecretTweak(ByteView secret, ByteView tweak) {
    if (secret.size() != 32 || tweak.size() != 32) return std::nullopt;
    std::array<std::uint8_t, 32> out{};
    std::copy(secret.begin(), secret.end(), out.begin());
    // The addition overwrites its first operand, hence the copy in out. It fails when the tweak is
    // not below the group order or the sum is zero.
    if (secp256k1_ec_seckey_tweak_add(context(), out.data(), tweak.data()) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    return out;
}

} // namespace brelmx::wallet
