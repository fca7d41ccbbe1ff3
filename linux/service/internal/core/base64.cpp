/*
 * Converts between bytes and base64 text, with one decoder shared by both alphabets. The standard
 * form has its padding checked and stripped before the shared part; the URL-safe form goes there
 * as it is, so a "=" in it is refused as an unknown character. Each byte string has just one
 * accepted text per alphabet, so a decoded standard text encodes back to itself.
 */
#include "internal/core/base64.h"

#include <array>
#include <cstdint>

namespace brelmvpn::core {
namespace {

constexpr char kStd[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value 0 to 63, or -1 for a character outside the chosen alphabet; the two
// alphabets differ only at 62 and 63.
int valueOf(char c, bool url) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == (url ? '-' : '+')) return 62;
  if (c == (url ? '_' : '/')) return 63;
  return -1;
}

// Decodes unpadded groups; a trailing group of 1 character or with stray low bits is refused.
std::optional<std::string> decodeBody(std::string_view text, bool url) {
  // One leftover character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = valueOf(c, url);
    if (v < 0) return std::nullopt;
    // acc is never cleared: the unsigned shift drops the oldest bits, and at most 12 bits are
    // pending at a time.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xff));
    }
  }
  // "TWE" decodes to "Ma" with two zero bits left over. "TWF" would give the same bytes with 01
  // left over, so it is refused.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string base64StdEncode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs under two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const auto n = (static_cast<std::uint8_t>(bytes[i]) << 16) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                   static_cast<std::uint8_t>(bytes[i + 2]);
    out += kStd[(n >> 18) & 63];
    out += kStd[(n >> 12) & 63];
    out += kStd[(n >> 6) & 63];
    out += kStd[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The byte fills the first character and two bits of the second, whose other bits are zero:
    // "M" becomes "TQ==".
    const auto n = static_cast<std::uint8_t>(bytes[i]) << 16;
    out += kStd[(n >> 18) & 63];
    out += kStd[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const auto n = (static_cast<std::uint8_t>(bytes[i]) << 16) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    out += kStd[(n >> 18) & 63];
    out += kStd[(n >> 12) & 63];
    out += kStd[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> base64StdDecode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
  // A third "=" stays in the body and is refused there, as in "A===".
  return decodeBody(text.substr(0, text.size() - pad), false);
}

std::optional<std::string> base64RawUrlDecode(std::string_view text) { return decodeBody(text, true); }

}  // namespace brelmvpn::core
