#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brelmvpn::devserver {

// Time-based one-time codes (RFC 6238: HMAC-SHA1, 30 s steps, 6 digits).
class Totp {
 public:
  static std::optional<std::string> decodeBase32(std::string_view text);
  static std::string code(const std::string& secret, std::int64_t unixTime, int digits = 6);
  // Accepts the code of the current step or of `window` steps either side.
  static bool verify(const std::string& secret, std::string_view code, std::int64_t unixTime, int window = 1);
};

}  // namespace brelmvpn::devserver
