/*
 * Holds the access and refresh tokens behind a shared mutex, together with the expiry read from
 * the access token. SetTokens replaces all three under one exclusive lock, while the getters take
 * a shared lock and return copies. The expiry parser is static and touches no shared state; a
 * token it cannot read gives kZeroTime, and the token is stored all the same.
 */
#include "internal/auth/token_manager.h"

#include <ctime>
#include <mutex>

#include "internal/core/base64.h"
#include "internal/core/json_wire.h"
#include "internal/core/logger.h"

namespace brelmvpn::auth {
namespace {

// Year 1 of the proleptic Gregorian calendar, 00:00:00 UTC: the "no time" value.
constexpr std::int64_t kYearOneSeconds = -62135596800;

std::string describe(TokenManager::TimePoint t) {
  // The "no time" value is printed as fixed text and skips the local time conversion.
  if (t == TokenManager::kZeroTime) return "0001-01-01 00:00:00 +0000 UTC";
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z %Z", &tm);
  return buf;
}

}  // namespace

const TokenManager::TimePoint TokenManager::kZeroTime{std::chrono::seconds(kYearOneSeconds)};

std::unique_ptr<TokenManager> NewTokenManager() { return std::make_unique<TokenManager>(); }

void TokenManager::SetTokens(const std::string& accessToken, const std::string& refreshToken) {
  std::unique_lock lock(m_mu);
  m_accessToken = accessToken;
  m_refreshToken = refreshToken;
  m_expiresAt = parseTokenExpiry(accessToken);
  BRELM_LOG("Tokens set, expires at: %s", describe(m_expiresAt).c_str());
}

std::string TokenManager::accessToken() const {
  std::shared_lock lock(m_mu);
  return m_accessToken;
}

std::string TokenManager::refreshToken() const {
  std::shared_lock lock(m_mu);
  return m_refreshToken;
}

TokenManager::TimePoint TokenManager::expiresAt() const {
  std::shared_lock lock(m_mu);
  return m_expiresAt;
}

// For "aaa.bbb.ccc" the dots are at 3 and 7, so the middle part is the 7 - 3 - 1 = 3 characters
// from position 4.
TokenManager::TimePoint TokenManager::parseTokenExpiry(const std::string& token) {
  const auto first = token.find('.');
  if (first == std::string::npos) return kZeroTime;
  const auto second = token.find('.', first + 1);
  // Exactly two dots are required; a token with one or three is treated as having no expiry.
  if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return kZeroTime;
  const std::string_view middle = std::string_view(token).substr(first + 1, second - first - 1);

  auto bytes = core::base64RawUrlDecode(middle);
  // The unpadded URL-safe form, which JSON Web Tokens use, is tried first; padded standard base64
  // is accepted as a second choice.
  if (!bytes) bytes = core::base64StdDecode(middle);
  if (!bytes) return kZeroTime;

  core::JsonWire::Json claims;
  try {
    claims = core::JsonWire::Json::parse(*bytes);
  } catch (const core::JsonWire::Json::parse_error&) {
    return kZeroTime;
  }
  std::int64_t exp = 0;
  // A payload of JSON null skips the decoding, leaves exp at 0 and ends at the next test.
  if (!claims.is_null() && !core::JsonWire::decodeObject(claims, {core::JsonWire::integer("exp", exp)})) {
    return kZeroTime;
  }
  if (exp == 0) return kZeroTime;
  // The claim counts seconds from the Unix epoch, so 86400 means one day after it.
  return TimePoint(std::chrono::seconds(exp));
}

}  // namespace brelmvpn::auth
