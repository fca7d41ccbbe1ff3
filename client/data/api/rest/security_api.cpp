#include "data/api/rest/security_api.h"

#include "core/utils/value_text.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

QCoro::Task<SecurityApi::Json> SecurityApi::getSecurityStatus() {
  return m_client.get(QStringLiteral("/security/status"));
}

QCoro::Task<SecurityApi::Json> SecurityApi::setupTOTP() { return m_client.post(QStringLiteral("/security/totp/setup")); }

QCoro::Task<SecurityApi::Json> SecurityApi::enableTOTP(QString code, QString secret) {
  return m_client.post(QStringLiteral("/security/totp/enable"), Json{{"code", utf8(code)}, {"secret", utf8(secret)}});
}

QCoro::Task<SecurityApi::Json> SecurityApi::disableTOTP(QString code) {
  return m_client.post(QStringLiteral("/security/totp/disable"), Json{{"code", utf8(code)}});
}

QCoro::Task<SecurityApi::Json> SecurityApi::changePassword(QString currentPassword, QString newPassword) {
  return m_client.post(QStringLiteral("/auth/change-password"),
                       Json{{"old_password", utf8(currentPassword)}, {"new_password", utf8(newPassword)}});
}

QCoro::Task<SecurityApi::Json> SecurityApi::getLoginHistory() {
  return m_client.get(QStringLiteral("/users/me/devices"));
}

QCoro::Task<SecurityApi::Json> SecurityApi::revokeSession(QString deviceId) {
  const QString path = QStringLiteral("/users/me/devices/") + idPathSegment(deviceId);
  Json answer = co_await m_client.del(path);
  co_return answer;
}

// The user agreed to sign out every device but this one, so this session is kept.
QCoro::Task<SecurityApi::Json> SecurityApi::signOutAllDevices() {
  return m_client.post(QStringLiteral("/auth/logout"), Json{{"all_devices", true}, {"except_current", true}});
}

QCoro::Task<SecurityApi::Json> SecurityApi::getLoginActivityHistory() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("limit"), QStringLiteral("50"));
  query.addQueryItem(QStringLiteral("offset"), QStringLiteral("0"));
  return m_client.get(QStringLiteral("/users/me/login-history"), query);
}

QCoro::Task<SecurityApi::Json> SecurityApi::beginPasskeyRegistration() {
  return m_client.post(QStringLiteral("/security/passkeys/register/begin"));
}

QCoro::Task<SecurityApi::Json> SecurityApi::finishPasskeyRegistrationWebAuthn(QString name, Json registration,
                                                                            QString sessionId) {
  Json body{{"session_id", utf8(sessionId)}, {"name", utf8(name)}, {"response", std::move(registration)}};
  return m_client.post(QStringLiteral("/security/passkeys/register/finish"), std::move(body));
}

QCoro::Task<SecurityApi::Json> SecurityApi::renamePasskey(QString name, QString passkeyId) {
  const QString path = QStringLiteral("/security/passkeys/") + idPathSegment(passkeyId);
  Json body{{"name", utf8(name)}};
  Json answer = co_await m_client.put(path, std::move(body));
  co_return answer;
}

QCoro::Task<SecurityApi::Json> SecurityApi::deletePasskey(QString passkeyId) {
  const QString path = QStringLiteral("/security/passkeys/") + idPathSegment(passkeyId);
  Json answer = co_await m_client.del(path);
  co_return answer;
}

}  // namespace brelmx
