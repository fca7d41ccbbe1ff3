#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// The outcome of a provider sign-in: the backend's tokens, or why it failed.
struct SocialAuthResult {
  bool success = false;
  std::optional<QString> accessToken;
  std::optional<QString> refreshToken;
  std::optional<QString> errorMessage;

  static SocialAuthResult successWithToken(std::optional<QString> accessToken, std::optional<QString> refreshToken) {
    return {true, std::move(accessToken), std::move(refreshToken), std::nullopt};
  }
  static SocialAuthResult failure(QString message) { return {false, std::nullopt, std::nullopt, std::move(message)}; }
};

}  // namespace brelmx
