#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brelmvpn::devserver {

// Base64url without padding, as JSON Web Tokens and opaque tokens use it.
std::string base64UrlEncode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text);

// Lower-case hex of the SHA-256 digest; how tokens are kept at rest.
std::string sha256Hex(std::string_view bytes);

// A fresh random token of `bytes` random bytes, base64url encoded.
std::string randomToken(std::size_t bytes);

}  // namespace brelmvpn::devserver
