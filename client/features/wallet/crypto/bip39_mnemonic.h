#pragma once
// BIP-39 recovery phrases over the English word list: making one from entropy, checking the
// words and checksum, and the seed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes.h"

namespace brelmx::wallet {

class Bip39Mnemonic {
public:
    // 16, 20, 24, 28 or 32 bytes of entropy give 12 to 24 words, joined by single blanks.
    static std::string fromEntropy(ByteView entropy);
    // Lower-cased words separated by single blanks, with blanks at either end dropped.
    static std::string normalise(std::string_view phrase);
    // The phrase must already be normalised: 12, 15, 18, 21 or 24 listed words and a matching checksum.
    static bool isValid(std::string_view phrase);
    // PBKDF2-HMAC-SHA-512, 2048 rounds, salt "mnemonic" and the passphrase.
    static std::array<std::uint8_t, 64> seed(std::string_view phrase, std::string_view passphrase = {});
};

} // namespace brelmx::wallet
