#pragma once

#include <QCoroTask>

#include "core/platform/device_authentication.h"
#include "core/utils/logger.h"
#include "data/api/rest/auth_api.h"
#include "data/models/social_auth_result.h"
#include "data/services/oauth_code_flow.h"

namespace brelmx {

// Google sign-in: the OAuth code flow in the browser gives an ID token, which the backend
// exchanges for our own tokens. Never fails; every failure is in the result.
class SocialAuthService {
 public:
  SocialAuthService(RestApiClient& client, Clock& clock = Clock::current(),
                    DeviceAuthentication& device = DeviceAuthentication::platform());

  // The deployment's Google client for installed applications.
  static OAuthRequest googleRequest();

  // Whether the deployment names its Google client; without one there is no Google sign-in.
  bool isGoogleConfigured() const { return !m_request.clientId.isEmpty(); }
  QCoro::Task<SocialAuthResult> signInWithGoogle();
  // Whether the device authenticates its user itself; never on Linux.
  QCoro::Task<bool> isBiometricAvailable() { return m_device.canAuthenticate(); }

  OAuthCodeFlow& oauthFlow() { return m_flow; }
  void setOAuthRequest(OAuthRequest request) { m_request = std::move(request); }

 private:
  QCoro::Task<SocialAuthResult> exchangeOAuthTokenWithBackend(QString idToken);

  DeviceAuthentication& m_device;
  AuthApi m_authApi;
  OAuthCodeFlow m_flow;
  OAuthRequest m_request = googleRequest();
  Logger m_log{QStringLiteral("SocialAuthService")};
};

}  // namespace brelmx
