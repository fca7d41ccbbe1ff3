/*
 * Wraps OpenSSL primitives so that callers deal in byte buffers instead of contexts and raw
 * lengths. Sealing draws a fresh nonce, encrypts and appends the tag; opening splits that same
 * layout and returns plaintext only once the tag has matched. Failed library set-up throws, while
 * sealed data or base64 text that does not check out gives an empty optional. The functions share
 * no state between calls.
 */
#include "secret_cipher.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace brelmx::wallet {

namespace {

// Sealing and opening both cut the buffer by these two sizes, so changing either makes data sealed
// earlier unreadable. Twelve is also the IV length OpenSSL's GCM assumes when none is set, as
// here.
constexpr std::size_t nonceBytes = 12;
constexpr std::size_t tagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes the key and nonce as bare pointers, so a short key would be read past its end
// without the size check. The nonce must hold nonceBytes bytes.
CipherContext gcmContext(ByteView key, ByteView nonce, bool encrypt) {
    if (key.size() != 32) throw std::invalid_argument("AES-256-GCM needs a 32-byte key");
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("AES-256-GCM: cipher set-up failed");
    return ctx;
}

// These OpenSSL calls take lengths as int; a larger size throws here instead of turning negative
// in the cast.
int asInt(std::size_t n) {
    if (n > static_cast<std::size_t>(INT32_MAX)) throw std::invalid_argument("input too large");
    return static_cast<int>(n);
}

Bytes pbkdf2(const EVP_MD* digest, std::string_view password, ByteView salt, unsigned iterations, std::size_t length) {
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), asInt(password.size()), salt.data(), asInt(salt.size()), static_cast<int>(iterations), digest,
                          asInt(length), out.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

} // namespace

Bytes secureRandomBytes(std::size_t count) {
    Bytes out(count);
    if (count > 0 && RAND_priv_bytes(out.data(), asInt(count)) != 1) throw std::runtime_error("secure random source failed");
    return out;
}

Bytes aesGcmSeal(ByteView key32, ByteView plaintext) {
    Bytes out = secureRandomBytes(nonceBytes);
    // The context has to take its nonce before the resize below, which may move the buffer and
    // leave the view of it dangling. OpenSSL keeps its own copy from then on.
    auto ctx = gcmContext(key32, out, true);
    // A 5-byte plaintext gives 12 + 5 + 16 = 33 bytes: ciphertext from offset 12, tag from offset
    // 17. GCM adds no padding.
    out.resize(nonceBytes + plaintext.size() + tagBytes);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data() + nonceBytes, &written, plaintext.data(), asInt(plaintext.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + nonceBytes + written, &written) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, out.data() + nonceBytes + plaintext.size()) != 1)
        throw std::runtime_error("AES-256-GCM: encryption failed");
    return out;
}

std::optional<Bytes> aesGcmOpen(ByteView key32, ByteView sealed) {
    // Exactly 28 bytes passes: that is a sealed empty plaintext.
    if (sealed.size() < nonceBytes + tagBytes) return std::nullopt;
    auto ctx = gcmContext(key32, sealed.first(nonceBytes), false);
    const ByteView body = sealed.subspan(nonceBytes, sealed.size() - nonceBytes - tagBytes);
    // Copied because the control call wants a non-const pointer and the sealed view is read-only.
    Bytes tag(sealed.end() - tagBytes, sealed.end());
    Bytes out(body.size());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, body.data(), asInt(body.size())) != 1) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) != 1) return std::nullopt;
    // The tag is compared in this call, so the bytes already in the output are unauthenticated
    // until it succeeds and are dropped when it fails.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &written) != 1) return std::nullopt;
    return out;
}

Bytes pbkdf2Sha256(std::string_view password, ByteView salt, unsigned iterations, std::size_t length) {
    return pbkdf2(EVP_sha256(), password, salt, iterations, length);
}

Bytes pbkdf2Sha512(std::string_view password, ByteView salt, unsigned iterations, std::size_t length) {
    return pbkdf2(EVP_sha512(), password, salt, iterations, length);
}

std::array<std::uint8_t, 64> hmacSha512(ByteView key, ByteView data) {
    std::array<std::uint8_t, 64> out{};
    unsigned int length = 0;
    // The returned length needs no check, since SHA-512 fills exactly 64 bytes.
    if (!HMAC(EVP_sha512(), key.data(), asInt(key.size()), data.data(), data.size(), out.data(), &length)) throw std::runtime_error("HMAC-SHA-512 failed");
    return out;
}

std::array<std::uint8_t, 32> sha256(ByteView data) {
    std::array<std::uint8_t, 32> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256 failed");
    return out;
}

std::string base64Encode(ByteView bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8. The NUL
    // that OpenSSL also writes lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), asInt(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        // An equals sign passes only as the last character or as the first of a closing pair, so
        // "QQ==" is accepted and "Q=Q=" is not.
        const bool padding = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!alphabet && !padding) return std::nullopt;
    }
    Bytes out(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), asInt(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t length = static_cast<std::size_t>(written);
    // "QQ==" decodes to 3 bytes, of which 2 stand for padding, leaving 1.
    if (text.ends_with("==")) length -= 2;
    else if (text.ends_with("=")) length -= 1;
    out.resize(length);
    return out;
}

} // namespace brelmx::wallet
