#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace brelmvpn::devserver {

// HS256 JSON Web Tokens: header.claims.signature, each part base64url without padding.
class JwtSigner {
 public:
  explicit JwtSigner(std::string key) : m_key(std::move(key)) {}

  std::string sign(const nlohmann::ordered_json& claims) const;
  // The claims when the signature is ours, the header says HS256 and "exp" lies after `now`.
  std::optional<nlohmann::ordered_json> verify(const std::string& token, std::int64_t now) const;

 private:
  std::string mac(const std::string& input) const;
  std::string m_key;
};

}  // namespace brelmvpn::devserver
