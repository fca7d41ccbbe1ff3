#include "brelmvless/request_field_check.h"

#include <cctype>

namespace brelmvless {

namespace {

Error refused(std::string_view field, std::string_view why) {
  return Error(std::string(field) + " " + std::string(why));
}

bool unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool subDelim(unsigned char c) { return std::string_view("!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos; }

}  // namespace

Status checkHeaderValue(std::string_view field, std::string_view value) {
  for (const unsigned char c : value) {
    if (c < 0x20 || c == 0x7f) {
      if (c == '\r' || c == '\n') return refused(field, "contains a line break");
      if (c == 0) return refused(field, "contains a NUL byte");
      return refused(field, "contains a control character");
    }
  }
  return success();
}

Status checkHost(std::string_view field, std::string_view host) {
  if (auto plain = checkHeaderValue(field, host); !plain) return plain;
  if (host.empty()) return refused(field, "is empty");
  for (const unsigned char c : host) {
    if (!std::isalnum(c) && c != '-' && c != '.' && c != '_' && c != ':' && c != '[' && c != ']') {
      return refused(field, "is not a host name or address");
    }
  }
  return success();
}

Status checkPath(std::string_view field, std::string_view path) {
  if (auto plain = checkHeaderValue(field, path); !plain) return plain;
  if (path.empty() || path.front() != '/') return refused(field, "must start with '/'");
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c == '%') {
      if (i + 2 >= path.size() || !std::isxdigit(static_cast<unsigned char>(path[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
        return refused(field, "has a malformed percent escape");
      }
      i += 2;
      continue;
    }
    if (!unreserved(c) && !subDelim(c) && c != ':' && c != '@' && c != '/' && c != '?') {
      return refused(field, "has a character outside RFC 3986 paths");
    }
  }
  return success();
}

Status checkToken(std::string_view field, std::string_view token) {
  if (auto plain = checkHeaderValue(field, token); !plain) return plain;
  if (token.empty()) return refused(field, "is empty");
  for (const unsigned char c : token) {
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '_' && c != '-') {
      return refused(field, "may hold only a-z, 0-9, '_' and '-'");
    }
  }
  return success();
}

std::string percentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : value) {
    if (unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace brelmvless
