/*
 * Computes and checks time-based one-time codes with HMAC-SHA1 over the number of 30-second steps.
 * decodeBase32 turns a typed secret into the raw bytes that code and verify take as their key.
 */
#include "core/totp.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>

namespace brelmvpn::devserver {

std::optional<std::string> Totp::decodeBase32(std::string_view text) {
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=' || c == ' ' || c == '-') continue;
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int v = -1;
    if (u >= 'A' && u <= 'Z') v = u - 'A';
    if (u >= '2' && u <= '7') v = u - '2' + 26;
    if (v < 0) return std::nullopt;
    // Each character adds 5 bits, and a byte leaves once 8 are there. "ME" is 12 and 4, so acc is
    // 388, and 388 >> 2 gives 97, the letter 'a'. Leftover bits are dropped.
    acc = (acc << 5) | static_cast<unsigned>(v);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::string Totp::code(const std::string& secret, std::int64_t unixTime, int digits) {
  std::uint64_t counter = static_cast<std::uint64_t>(unixTime / 30);
  unsigned char msg[8];
  // The counter is hashed as 8 bytes, highest first.
  for (int i = 7; i >= 0; --i) {
    msg[i] = static_cast<unsigned char>(counter & 0xFF);
    counter >>= 8;
  }
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()), msg, sizeof msg, mac, &len);
  // At most 15, so the four bytes read end at index 18 of the 20-byte digest.
  const unsigned offset = mac[len - 1] & 0x0F;
  const std::uint32_t binary = ((mac[offset] & 0x7Fu) << 24) | (mac[offset + 1] << 16) | (mac[offset + 2] << 8) |
                               mac[offset + 3];
  std::uint32_t modulus = 1;
  for (int i = 0; i < digits; ++i) modulus *= 10;
  std::string out = std::to_string(binary % modulus);
  // Restores leading zeros: 1234 becomes "001234" for six digits.
  return std::string(static_cast<std::size_t>(digits) - out.size(), '0') + out;
}

bool Totp::verify(const std::string& secret, std::string_view code, std::int64_t unixTime, int window) {
  if (code.size() != 6) return false;
  bool ok = false;
  // A window of 1 accepts the previous, current and next step. The loop does not stop at a match,
  // so its length does not show which step fitted.
  for (int step = -window; step <= window; ++step) {
    const std::string expected = Totp::code(secret, unixTime + step * 30);
    ok |= CRYPTO_memcmp(expected.data(), code.data(), 6) == 0;
  }
  return ok;
}

}  // namespace brelmvpn::devserver
