#pragma once

#include "data/api/rest/rest_api_client.h"

namespace brelmx {

// The account-security calls: status, TOTP, passkeys, password, devices and sign-in history.
// Each yields the whole decoded answer and fails as the REST client does; nothing is caught.
// Identifiers go into the path as one percent-encoded segment; the calls that take one throw
// std::invalid_argument for "", "." and "..".
class SecurityApi {
 public:
  using Json = RestApiClient::Json;

  explicit SecurityApi(RestApiClient& client) : m_client(client) {}

  QCoro::Task<Json> getSecurityStatus();
  QCoro::Task<Json> setupTOTP();
  QCoro::Task<Json> enableTOTP(QString code, QString secret);
  QCoro::Task<Json> disableTOTP(QString code);
  QCoro::Task<Json> changePassword(QString currentPassword, QString newPassword);
  QCoro::Task<Json> getLoginHistory();
  QCoro::Task<Json> revokeSession(QString deviceId);
  QCoro::Task<Json> signOutAllDevices();
  QCoro::Task<Json> getLoginActivityHistory();
  QCoro::Task<Json> beginPasskeyRegistration();
  QCoro::Task<Json> finishPasskeyRegistrationWebAuthn(QString name, Json registration, QString sessionId);
  QCoro::Task<Json> renamePasskey(QString name, QString passkeyId);
  QCoro::Task<Json> deletePasskey(QString passkeyId);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx
