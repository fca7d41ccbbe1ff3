/*
 * Trims, parses, cuts and quotes text byte by byte, independently of the process's locale. The
 * input may hold arbitrary bytes; quoteText() uses a UTF-8 check to decide which of the high ones
 * may stay as they are.
 */
#include "internal/core/text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace brelmvpn::core {
namespace {

// isspace of the C locale, without its dependence on the process's locale.
bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The two-character escapes of Go's %q.
constexpr std::pair<unsigned char, const char*> kEscapes[] = {
    {'"', "\\\""}, {'\\', "\\\\"}, {'\a', "\\a"}, {'\b', "\\b"}, {'\f', "\\f"},
    {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}, {'\v', "\\v"},
};

// The length of the well-formed UTF-8 sequence `s` starts with (no overlong forms, no
// surrogates, at most U+10FFFF); 0 when it starts with none.
std::size_t utf8SequenceLength(std::string_view s) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto continuation = [&](std::size_t i) { return i < s.size() && (at(i) & 0xc0) == 0x80; };
  // Needs at least one byte in `s`; continuation() checks the later ones against the size.
  const unsigned char c = at(0);
  // 0xc0 and 0xc1 could only begin overlong forms, so two-byte sequences start at 0xc2.
  if (c >= 0xc2 && c <= 0xdf) return continuation(1) ? 2 : 0;
  if (c >= 0xe0 && c <= 0xef) {
    if (!continuation(1) || !continuation(2)) return 0;
    // After 0xe0 a second byte below 0xa0 makes an overlong form; after 0xed one from 0xa0 up
    // makes a surrogate.
    if ((c == 0xe0 && at(1) < 0xa0) || (c == 0xed && at(1) >= 0xa0)) return 0;
    return 3;
  }
  if (c >= 0xf0 && c <= 0xf4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    // Likewise 0xf0 needs at least 0x90 next to avoid an overlong form, and 0xf4 needs less than
    // 0x90 to stay within U+10FFFF.
    if ((c == 0xf0 && at(1) < 0x90) || (c == 0xf4 && at(1) >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

std::string trimSpace(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && isCSpace(s[b])) ++b;
  while (e > b && isCSpace(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::optional<std::uint32_t> parseUint32(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so the 64-bit sum cannot wrap: "4294967296" fails at its last
    // digit.
    if (v > 0xffffffffULL) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

std::string truncateText(std::string_view s, std::size_t limit) {
  if (s.size() <= limit) return std::string(s);
  // s[cut] is the first byte left out; while it continues a character, the cut moves back. "aé"
  // with a limit of 2 gives "a", because é takes bytes 1 and 2.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xc0) == 0x80) --cut;
  return std::string(s.substr(0, cut));
}

bool containsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string quoteText(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // A byte that begins no well-formed sequence falls through to the \x form and advances by one,
    // so a valid character right after it is still recognised.
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(s.substr(i));
      if (length > 0) {
        out.append(s.substr(i, length));
        i += length;
        continue;
      }
    }
    // The table comes before the range test, or a newline would be written as \x0a.
    const auto* escape =
        std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const auto& e) { return e.first == c; });
    if (escape != std::end(kEscapes)) {
      out += escape->second;
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
  return out;
}

}  // namespace brelmvpn::core
