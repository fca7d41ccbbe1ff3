#include "core/dotted_version.h"

#include <algorithm>
#include <charconv>

namespace brelmvpn::devserver {

std::optional<std::vector<unsigned>> parseVersion(const std::string& text) {
  std::vector<unsigned> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string::npos ? text.size() : dot;
    unsigned part = 0;
    const auto [last, ec] = std::from_chars(text.data() + start, text.data() + end, part);
    if (end == start || ec != std::errc{} || last != text.data() + end) return std::nullopt;
    parts.push_back(part);
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

bool versionBefore(const std::vector<unsigned>& version, const std::vector<unsigned>& other) {
  for (std::size_t i = 0; i < std::max(version.size(), other.size()); ++i) {
    const unsigned a = i < version.size() ? version[i] : 0;
    const unsigned b = i < other.size() ? other[i] : 0;
    if (a != b) return a < b;
  }
  return false;
}

}  // namespace brelmvpn::devserver
