/*
 * Turns entropy into a word phrase, checks typed phrases and stretches a phrase into a 64-byte
 * seed. Both directions treat the phrase as one bit string, entropy first and checksum bits after
 * it, cut into 11-bit indexes into the word table. Typed text goes through normalise before
 * isValid, which compares words exactly. Deriving the seed needs neither the table nor the
 * checksum.
 */
#include "bip39_mnemonic.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "secret_cipher.h"

namespace brelmx::wallet {

namespace {

// The standard English list; the build checks the file's SHA-256 before it makes this table.
constexpr std::array<std::string_view, 2048> words = {
#include "bip39_english_words.inc"
};

// Binary search, so the table must stay sorted; the position found is the word's 11-bit value.
std::optional<std::uint16_t> indexOf(std::string_view word) {
    const auto it = std::lower_bound(words.begin(), words.end(), word);
    if (it == words.end() || *it != word) return std::nullopt;
    return static_cast<std::uint16_t>(it - words.begin());
}

std::vector<std::string_view> split(std::string_view phrase) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The <= makes a trailing blank yield a last empty piece, and an empty phrase yield one. No
    // word matches it, so stray blanks make a phrase invalid.
    while (start <= phrase.size()) {
        const auto end = std::min(phrase.find(' ', start), phrase.size());
        out.push_back(phrase.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool bitAt(ByteView bytes, std::size_t bit) { return (bytes[bit / 8] >> (7 - bit % 8)) & 1; }

} // namespace

std::string Bip39Mnemonic::fromEntropy(ByteView entropy) {
    if (entropy.size() < 16 || entropy.size() > 32 || entropy.size() % 4 != 0) throw std::invalid_argument("BIP-39 entropy must be 16 to 32 bytes, a multiple of 4");
    Bytes bits(entropy.begin(), entropy.end());
    // One digest byte is enough: 32 bytes of entropy, the largest size, use 8 checksum bits.
    bits.push_back(sha256(entropy)[0]);
    // One checksum bit per 32 entropy bits: 16 bytes give 128 * 33 / 32 = 132 bits, or 12 words.
    const std::size_t wordCount = entropy.size() * 8 * 33 / 32 / 11;
    std::string out;
    for (std::size_t w = 0; w < wordCount; ++w) {
        std::size_t index = 0;
        for (std::size_t b = 0; b < 11; ++b) index = (index << 1) | static_cast<std::size_t>(bitAt(bits, w * 11 + b));
        if (w > 0) out.push_back(' ');
        out.append(words[index]);
    }
    OPENSSL_cleanse(bits.data(), bits.size());
    return out;
}

std::string Bip39Mnemonic::normalise(std::string_view phrase) {
    std::string out;
    bool pendingBlank = false;
    for (char c : phrase) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Stays false until a word has begun, which drops leading blanks; a trailing run is
            // never written out because no character follows it.
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out.push_back(' ');
        pendingBlank = false;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

bool Bip39Mnemonic::isValid(std::string_view phrase) {
    const auto parts = split(phrase);
    if (parts.size() < 12 || parts.size() > 24 || parts.size() % 3 != 0) return false;
    const std::size_t totalBits = parts.size() * 11;
    // For 12 words, 132 bits hold 4 checksum bits, leaving 16 entropy bytes in a 17-byte buffer.
    const std::size_t checksumBits = totalBits / 33;
    Bytes bits((totalBits + 7) / 8, 0);
    for (std::size_t w = 0; w < parts.size(); ++w) {
        const auto index = indexOf(parts[w]);
        if (!index) return false;
        for (std::size_t b = 0; b < 11; ++b) {
            if ((*index >> (10 - b)) & 1) {
                const std::size_t bit = w * 11 + b;
                bits[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
            }
        }
    }
    const std::size_t entropyBytes = (totalBits - checksumBits) / 8;
    const auto digest = sha256(ByteView(bits).first(entropyBytes));
    bool matches = true;
    for (std::size_t b = 0; b < checksumBits; ++b) matches = matches && bitAt(bits, entropyBytes * 8 + b) == bitAt(digest, b);
    OPENSSL_cleanse(bits.data(), bits.size());
    return matches;
}

std::array<std::uint8_t, 64> Bip39Mnemonic::seed(std::string_view phrase, std::string_view passphrase) {
    const std::string salt = "mnemonic" + std::string(passphrase);
    // The phrase is used exactly as given, so different case or spacing yields a different seed.
    Bytes derived = pbkdf2Sha512(phrase, bytesOf(salt), 2048, 64);
    std::array<std::uint8_t, 64> out{};
    std::copy(derived.begin(), derived.end(), out.begin());
    OPENSSL_cleanse(derived.data(), derived.size());
    return out;
}

} // namespace brelmx::wallet
