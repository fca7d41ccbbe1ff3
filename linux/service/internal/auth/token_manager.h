#pragma once

#include <chrono>
#include <memory>
#include <shared_mutex>
#include <string>

namespace brelmvpn::auth {

// The user's current tokens, handed over by the client; kept in memory only, never logged.
class TokenManager {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  void SetTokens(const std::string& accessToken, const std::string& refreshToken);

  std::string accessToken() const;
  std::string refreshToken() const;
  // The zero time point (the epoch's zero, see kZeroTime) when the token carries no expiry.
  TimePoint expiresAt() const;

  // The "exp" claim of a JSON Web Token, read without checking its signature; nothing
  // readable gives kZeroTime.
  static TimePoint parseTokenExpiry(const std::string& token);
  static const TimePoint kZeroTime;

 private:
  mutable std::shared_mutex m_mu;
  std::string m_accessToken;
  std::string m_refreshToken;
  TimePoint m_expiresAt = kZeroTime;
};

std::unique_ptr<TokenManager> NewTokenManager();

}  // namespace brelmvpn::auth
