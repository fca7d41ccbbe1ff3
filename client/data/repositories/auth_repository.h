#pragma once

#include <functional>
#include <memory>

#include "core/services/token_store.h"
#include "core/utils/logger.h"
#include "data/api/rest/auth_api.h"
#include "data/api/rest/users_api.h"

namespace brelmx {

class SecretStore;
class SharedCompletion;

// The one token store: the access and refresh tokens in memory and in the secret store,
// and the refresh, which concurrent callers share. Its constructor makes the REST client
// ask it for refreshes and for the current token.
class AuthRepository final : public TokenStore {
 public:
  AuthRepository(RestApiClient& client, SecretStore& secrets);
  ~AuthRepository() override;

  std::optional<QString> cachedAccessToken() const override { return m_cachedAccessToken; }
  std::optional<QString> cachedRefreshToken() const override { return m_cachedRefreshToken; }
  TokenRefreshOutcome lastRefreshOutcome() const override { return m_lastRefreshOutcome; }

  // Never fails; true when a new access token is cached.
  QCoro::Task<bool> refreshToken() override;
  QCoro::Task<std::optional<bool>> awaitRefreshIfInProgress() override;
  // Fails with "No authentication token found" without a token, else as the call fails.
  QCoro::Task<void> refreshUser() override;

  std::optional<QString> getCachedToken() const { return m_cachedAccessToken; }
  // "auth_token" from the secret store; nothing when reading fails.
  QCoro::Task<std::optional<QString>> getToken();
  // Caches the tokens of a completed sign-in and writes them to the secret store.
  QCoro::Task<void> storeTokens(QString accessToken, std::optional<QString> refreshToken);

  // The sign-in state's expiry handler, run when the REST client finds the session dead.
  void setSessionExpiredCallback(std::function<void()> handler);

 private:
  struct RefreshRun;

  QCoro::Task<TokenRefreshOutcome> runRefresh();

  RestApiClient& m_client;
  SecretStore& m_secrets;
  AuthApi m_authApi;
  UsersApi m_usersApi;
  Logger m_log{QStringLiteral("AuthRepository")};
  std::optional<QString> m_cachedAccessToken;
  std::optional<QString> m_cachedRefreshToken;
  std::shared_ptr<RefreshRun> m_refreshInProgress;
  TokenRefreshOutcome m_lastRefreshOutcome = TokenRefreshOutcome::success;
};

}  // namespace brelmx
