#pragma once

#include "data/api/rest/rest_api_client.h"
#include "data/models/device_facts.h"

namespace brelmx {

// The backend's "/auth" endpoints. All but logout go without the bearer token; each yields
// the decoded answer and fails as the REST client does.
class AuthApi {
 public:
  using Json = RestApiClient::Json;

  explicit AuthApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> login(DeviceFacts device, QString email, QString password, QString totpCode);
  QCoro::Task<Json> refreshToken(QString refreshToken);
  QCoro::Task<Json> logout(std::optional<QString> refreshToken);
  QCoro::Task<Json> oauthLogin(DeviceFacts device, QString provider, QString providerToken);
  QCoro::Task<Json> requestMagicLink(QString email, QString installReferrer, QString referralCode);
  QCoro::Task<Json> verifyMagicLink(QString code, DeviceFacts device);
  QCoro::Task<Json> forgotPassword(QString email);
  QCoro::Task<Json> resetPassword(QString newPassword, QString token);
  QCoro::Task<Json> beginPasskeyAuth(QString email);
  QCoro::Task<Json> finishPasskeyAuthWebAuthn(DeviceFacts device, Json response, QString sessionId);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
