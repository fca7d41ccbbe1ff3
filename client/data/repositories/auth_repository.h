#pragma once

#include <functional>
#include <memory>

#include "core/platform/device_authentication.h"
#include "core/services/token_store.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/api/rest/auth_api.h"
#include "data/api/rest/qrlogin_api.h"
#include "data/api/rest/users_api.h"
#include "data/models/auth_response.h"
#include "data/models/magic_link_result.h"
#include "data/repositories/session_secret_store.h"
#include "data/services/social_auth_service.h"

namespace brelmx {

class SecretStore;
class SharedCompletion;

// The one token store: the access and refresh tokens in memory and in the secret store,
// and the refresh, which concurrent callers share. Its constructor makes the REST client
// ask it for refreshes and for the current token. Every sign-in and sign-out starts a new
// session epoch; a refresh writes nothing once the epoch it started in has passed.
class AuthRepository final : public TokenStore {
 public:
  AuthRepository(RestApiClient& client, SecretStore& secrets, Clock& clock = Clock::current(),
                 DeviceAuthentication& device = DeviceAuthentication::platform());
  ~AuthRepository() override;

  std::optional<QString> cachedAccessToken() const override { return m_cachedAccessToken; }
  std::optional<QString> cachedRefreshToken() const override { return m_cachedRefreshToken; }
  TokenRefreshOutcome lastRefreshOutcome() const override { return m_lastRefreshOutcome; }

  // Never fails; true when a new access token is cached.
  QCoro::Task<bool> refreshToken() override;
  QCoro::Task<std::optional<bool>> awaitRefreshIfInProgress() override;
  // Fails with "No authentication token found" without a token, else as the call fails.
  QCoro::Task<void> refreshUser() override;
  // As refreshUser, giving the account read from the backend.
  QCoro::Task<User> fetchUser();

  std::optional<QString> getCachedToken() const { return m_cachedAccessToken; }
  // "auth_token" from the secret store; nothing when reading fails.
  QCoro::Task<std::optional<QString>> getToken();
  // Caches the tokens of a completed sign-in and writes them to the secret store.
  QCoro::Task<void> storeTokens(QString accessToken, std::optional<QString> refreshToken);

  // Password sign-in; fails with TwoFactorRequiredException when the second factor is
  // needed. A server failure is retried once after 1 s; the first failure is reported.
  QCoro::Task<AuthResponse> login(QString email, QString password, QString totpCode = {});
  // Google in the browser, then our tokens and GET "/users/me"; a failure leaves no tokens.
  QCoro::Task<AuthResponse> signInWithGoogle();
  QCoro::Task<MagicLinkResult> requestMagicLink(QString email, QString referralCode = {});
  QCoro::Task<AuthResponse> verifyMagicLogin(QString email, QString code);
  // The tokens of an opened magic link: GET "/users/me" with the candidate token names the
  // account before the tokens replace the stored session.
  QCoro::Task<AuthResponse> completeMagicLinkLogin(QString accessToken, std::optional<QString> refreshToken);
  QCoro::Task<bool> requestPasswordReset(QString email);
  QCoro::Task<bool> resetPassword(QString token, QString newPassword);
  // The stored session at start; nothing without one. Never fails.
  QCoro::Task<std::optional<User>> loadUser();
  // Tells the backend (a failure is only logged), then forgets the session.
  QCoro::Task<void> logout();
  QCoro::Task<std::optional<QString>> getLastLoggedInEmail();
  // POST "/users/me/devices" with this device's facts; nothing without a stored token or a
  // device id. Never fails: failures are logged; a registration whose repository went while it
  // waited ends with OwnerGone.
  QCoro::Task<void> registerCurrentDevice();

  // QR sign-in. generate and refresh both ask for a new session; the answers come unchanged.
  QCoro::Task<RestApiClient::Json> generateQrCode();
  QCoro::Task<RestApiClient::Json> refreshQrCode(QString sessionId);
  QCoro::Task<RestApiClient::Json> checkQrLoginStatus(QString sessionId);
  // The tokens of a confirmed status answer; fails with "No access token in QR login response".
  QCoro::Task<AuthResponse> completeQrLogin(RestApiClient::Json statusAnswer);
  // A direct-login session exchanged for tokens.
  QCoro::Task<AuthResponse> validateDirectQrLogin(QString sessionId);
  // Tokens read from a scanned code.
  QCoro::Task<AuthResponse> completeScannedTokenLogin(QString accessToken, std::optional<QString> refreshToken);
  // Confirms another device's code; fails with "QR login confirmation failed" on `success` false.
  QCoro::Task<bool> confirmQrLogin(QString qrCode);
  QCoro::Task<bool> isPasskeyAvailable() { return m_socialAuth.isBiometricAvailable(); }

  // The local passkey markers, "passkey_" and the address. A marker kept under a differently
  // cased address moves to the lower-cased one when asked for. Never fails.
  QCoro::Task<bool> hasPasskey(QString email);
  // The addresses with a marker, in the store's order; none when the store cannot be listed.
  QCoro::Task<QStringList> getEmailsWithPasskeys();

  // The passkey offer after a sign-in on the login screen: due when the last account has no
  // marker, the device authenticates its user, no dismissal is under 7 whole days old and
  // the sign-in count is at least 1. Fails when the secret store cannot be read.
  QCoro::Task<bool> shouldShowPasskeyPrompt();
  // Keeps the offer away for 7 days from now (local time, ISO 8601).
  QCoro::Task<void> dismissPasskeyPrompt();
  // Sign-ins completed on the login screen; 0 when absent or not a number.
  QCoro::Task<int> getPasswordLoginCount();
  // The new count.
  QCoro::Task<int> incrementPasswordLoginCount();
  QCoro::Task<void> resetPasswordLoginCount();
  SocialAuthService& socialAuth() { return m_socialAuth; }
  bool isGoogleSignInConfigured() const { return m_socialAuth.isGoogleConfigured(); }

  // "Remember me": off keeps the next session's tokens in memory for this run only.
  void setRememberMe(bool remember) { m_secrets.setRemember(remember); }
  bool rememberMe() const { return m_secrets.remember(); }
  quint64 sessionEpoch() const { return m_sessionEpoch; }

  // The sign-in state's expiry handler, run when the REST client finds the session dead.
  void setSessionExpiredCallback(std::function<void()> handler);

 private:
  struct RefreshRun;

  QCoro::Task<TokenRefreshOutcome> runRefresh();
  QCoro::Task<AuthResponse> loginOnce(QString email, QString password, QString totpCode, bool firstAttempt);
  // Drops both cached tokens and removes them from the store; a new session epoch.
  QCoro::Task<void> dropTokens();
  // Caches and writes the tokens of a sign-in, then the account; a new session epoch.
  QCoro::Task<User> storeSignIn(QString accessToken, std::optional<QString> refreshToken, bool emptyRefreshIsStored,
                                RestApiClient::Json account, bool rememberEmail);
  // A QR sign-in: the candidate token must open GET "/users/me" before anything of the
  // current session is replaced; nothing is stored when it does not.
  QCoro::Task<AuthResponse> signInWithCheckedToken(QString accessToken, std::optional<QString> refreshToken);

  RestApiClient& m_client;
  SessionSecretStore m_secrets;
  Clock& m_clock;
  quint64 m_sessionEpoch = 0;
  AuthApi m_authApi;
  UsersApi m_usersApi;
  QrLoginApi m_qrLoginApi;
  SocialAuthService m_socialAuth;
  Logger m_log{QStringLiteral("AuthRepository")};
  std::optional<QString> m_cachedAccessToken;
  std::optional<QString> m_cachedRefreshToken;
  std::shared_ptr<RefreshRun> m_refreshInProgress;
  TokenRefreshOutcome m_lastRefreshOutcome = TokenRefreshOutcome::success;
  // Last member: ended first, before the others go.
  Lifetime m_lifetime;
};

}  // namespace brelmx
