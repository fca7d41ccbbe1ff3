/*
 * Derives a secp256k1 key from a seed along a BIP-32 path such as m/44'/0. The path is parsed in
 * full before any key is computed, then each index turns the current node into its child through
 * HMAC-SHA512. A malformed path or an unusable key at any step yields none.
 */
#include "bip32_derivation.h"

#include <openssl/crypto.h>

#include <array>
#include <charconv>
#include <vector>

#include "secret_cipher.h"

namespace brelmx::wallet {

namespace {

// The top bit of an index marks a hardened step, so 44' becomes 0x8000002C.
constexpr std::uint32_t hardened = 0x80000000U;

// "m" alone gives an empty list, which selects the master key; a trailing slash is refused.
std::optional<std::vector<std::uint32_t>> parsePath(std::string_view path) {
    if (!path.starts_with("m")) return std::nullopt;
    path.remove_prefix(1);
    std::vector<std::uint32_t> out;
    while (!path.empty()) {
        if (path.front() != '/') return std::nullopt;
        path.remove_prefix(1);
        std::uint32_t index = 0;
        const auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), index);
        // Numbers reaching the top bit are refused, so only the apostrophe can set it.
        if (error != std::errc() || end == path.data() || index >= hardened) return std::nullopt;
        path.remove_prefix(static_cast<std::size_t>(end - path.data()));
        if (path.starts_with("'")) {
            index |= hardened;
            path.remove_prefix(1);
        }
        out.push_back(index);
    }
    return out;
}

// The 32-byte key and 32-byte chain code of one node, wiped when it goes.
struct Node {
    std::array<std::uint8_t, 64> keyAndChain{};
    ~Node() { OPENSSL_cleanse(keyAndChain.data(), keyAndChain.size()); }
    ByteView key() const { return ByteView(keyAndChain).first(32); }
    ByteView chainCode() const { return ByteView(keyAndChain).subspan(32); }
};

} // namespace

std::optional<Secp256k1Key> deriveBip32Key(ByteView seed, std::string_view path) {
    const auto indexes = parsePath(path);
    if (!indexes) return std::nullopt;
    Node node;
    // BIP-32 fixes this HMAC key; another text would give different keys for the same seed.
    node.keyAndChain = hmacSha512(bytesOf("Bitcoin seed"), seed);
    if (!Secp256k1Key::fromPrivateKey(node.key())) return std::nullopt;
    for (std::uint32_t index : *indexes) {
        Bytes data;
        // Hardened steps hash a zero byte and the private key, others the compressed public key;
        // both are 33 bytes before the index.
        if (index & hardened) {
            data.push_back(0);
            data.insert(data.end(), node.key().begin(), node.key().end());
        } else {
            const auto parent = Secp256k1Key::fromPrivateKey(node.key());
            const auto compressed = parent->compressedPublicKey();
            data.assign(compressed.begin(), compressed.end());
        }
        // The index goes in as four bytes, highest first.
        for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(index >> shift));
        Node child;
        child.keyAndChain = hmacSha512(node.chainCode(), data);
        OPENSSL_cleanse(data.data(), data.size());
        auto childKey = addSecretTweak(node.key(), child.key());
        if (!childKey) return std::nullopt;
        // The left half held the tweak and now takes the child's key; the right half is already
        // its chain code.
        std::copy(childKey->begin(), childKey->end(), child.keyAndChain.begin());
        OPENSSL_cleanse(childKey->data(), childKey->size());
        node.keyAndChain = child.keyAndChain;
    }
    return Secp256k1Key::fromPrivateKey(node.key());
}

} // namespace brelmx::wallet
