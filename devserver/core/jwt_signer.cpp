/*
 * Signs claims as HS256 tokens and checks tokens with the same key. Both directions run the
 * encoded text through mac, so a token passes only under the key that signed it. Checking goes
 * from the token's shape to its signature, then decoding, header and expiry, and a failed step
 * gives nullopt without a reason.
 */
#include "core/jwt_signer.h"

#include "core/base64url.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace brelmvpn::devserver {

std::string JwtSigner::mac(const std::string& input) const {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()), reinterpret_cast<const unsigned char*>(input.data()),
       input.size(), out, &len);
  // The digest is raw bytes and may contain zeros, so its length is passed along.
  return std::string(reinterpret_cast<const char*>(out), len);
}

std::string JwtSigner::sign(const nlohmann::ordered_json& claims) const {
  const nlohmann::ordered_json header{{"alg", "HS256"}, {"typ", "JWT"}};
  const std::string signingInput = base64UrlEncode(header.dump()) + "." + base64UrlEncode(claims.dump());
  return signingInput + "." + base64UrlEncode(mac(signingInput));
}

std::optional<nlohmann::ordered_json> JwtSigner::verify(const std::string& token, std::int64_t now) const {
  const auto first = token.find('.');
  const auto second = first == std::string::npos ? std::string::npos : token.find('.', first + 1);
  // Exactly two dots are accepted, which makes three parts.
  if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
  // Compared as text so that only the canonical encoding of our signature passes.
  const std::string_view signature = std::string_view(token).substr(second + 1);
  const std::string expected = base64UrlEncode(mac(token.substr(0, second)));
  // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both sides.
  // Its running time does not tell where they differ.
  if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    return std::nullopt;
  }
  const auto header = base64UrlDecode(std::string_view(token).substr(0, first));
  const auto claims = base64UrlDecode(std::string_view(token).substr(first + 1, second - first - 1));
  if (!header || !claims) return std::nullopt;
  const auto h = nlohmann::ordered_json::parse(*header, nullptr, false);
  auto c = nlohmann::ordered_json::parse(*claims, nullptr, false);
  if (!h.is_object() || h.value("alg", "") != "HS256" || !c.is_object()) return std::nullopt;
  const auto exp = c.find("exp");
  // A token whose "exp" is 1000 passes at 999 and fails at 1000.
  if (exp == c.end() || !exp->is_number_integer() || exp->get<std::int64_t>() <= now) return std::nullopt;
  return c;
}

}  // namespace brelmvpn::devserver
