#pragma once

#include <QCoroTask>

#include "core/utils/logger.h"
#include "data/api/rest/auth_api.h"
#include "data/models/social_auth_result.h"
#include "data/services/oauth_code_flow.h"

namespace brelmx {

// Google sign-in: the OAuth code flow in the browser gives an ID token, which the backend
// exchanges for our own tokens. Never fails; every failure is in the result.
class SocialAuthService {
 public:
  explicit SocialAuthService(RestApiClient& client, Clock& clock = Clock::current());

  // The deployment's Google client for installed applications.
  static OAuthRequest googleRequest();

  QCoro::Task<SocialAuthResult> signInWithGoogle();
  // Linux has no user-authentication component (biometrics or device credential) we can ask.
  QCoro::Task<bool> isBiometricAvailable();

  OAuthCodeFlow& oauthFlow() { return m_flow; }
  void setOAuthRequest(OAuthRequest request) { m_request = std::move(request); }

 private:
  QCoro::Task<SocialAuthResult> exchangeOAuthTokenWithBackend(QString idToken);

  AuthApi m_authApi;
  OAuthCodeFlow m_flow;
  OAuthRequest m_request = googleRequest();
  Logger m_log{QStringLiteral("SocialAuthService")};
};

}  // namespace brelmx
