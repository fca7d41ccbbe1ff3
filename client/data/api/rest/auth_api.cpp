/*
 * Turns each sign-in operation into one POST: a method builds the JSON body, adds the device facts
 * where the endpoint takes them, and awaits the shared REST client. Nothing is stored between
 * calls, so the caller keeps the tokens found in the answers. Arguments are taken by value so that
 * the coroutine owns them while it is suspended. The client is held by reference and must outlive
 * every running call.
 */
#include "data/api/rest/auth_api.h"

#include <QUrl>

namespace brelmx {

namespace {

using Json = RestApiClient::Json;

// Leaves the key out altogether for an empty value, so the backend sees a missing field instead of
// an empty string.
void putIfSet(Json& body, const char* key, const QString& value) {
  if (!value.isEmpty()) body[key] = value.toStdString();
}

// device_id, platform, device_name and fcm_token, each only when set.
void putDevice(Json& body, const DeviceFacts& device) {
  putIfSet(body, "device_id", device.deviceId);
  // Lower-cased here, so "Linux" goes out as "linux"; the OAuth exchange does not use this helper
  // and keeps the case.
  putIfSet(body, "platform", device.platform.toLower());
  putIfSet(body, "device_name", device.deviceName);
  putIfSet(body, "fcm_token", device.pushToken);
}

}  // namespace

QCoro::Task<Json> AuthApi::login(DeviceFacts device, QString email, QString password, QString totpCode) {
  Json body{{"email", email.toStdString()}, {"password", password.toStdString()}};
  putIfSet(body, "totp_code", totpCode);
  putDevice(body, device);
  // Null stands for no metadata and leaves the key out.
  if (!device.clientMetadata.is_null()) body["client_metadata"] = device.clientMetadata;
  co_return co_await m_client.post(QStringLiteral("/auth/login"), std::move(body), true);
}

QCoro::Task<Json> AuthApi::refreshToken(QString refreshToken) {
  Json body{{"refresh_token", refreshToken.toStdString()}};
  co_return co_await m_client.post(QStringLiteral("/auth/refresh"), std::move(body), true);
}

QCoro::Task<Json> AuthApi::logout(std::optional<QString> refreshToken) {
  // Starts as an object so that a logout without a token still sends {} and not null.
  Json body = Json::object();
  // Tests presence, not content: a token that is given but empty is still sent as an empty string.
  if (refreshToken) body["refresh_token"] = refreshToken->toStdString();
  // Leaves out the final true that the other calls pass, so this request carries the bearer token.
  co_return co_await m_client.post(QStringLiteral("/auth/logout"), std::move(body));
}

QCoro::Task<Json> AuthApi::oauthLogin(DeviceFacts device, QString provider, QString providerToken) {
  Json body{{"provider", provider.toStdString()}, {"token", providerToken.toStdString()}};
  putIfSet(body, "device_id", device.deviceId);
  // This exchange sends the platform name as it is and the device name always.
  putIfSet(body, "platform", device.platform);
  body["device_name"] = device.deviceName.toStdString();
  putIfSet(body, "fcm_token", device.pushToken);
  co_return co_await m_client.post(QStringLiteral("/auth/oauth/login"), std::move(body), true);
}

// Registration and acceptance of the terms are sent as true on every request, so a caller must
// have obtained the user's consent before calling.
QCoro::Task<Json> AuthApi::requestMagicLink(QString email, QString installReferrer, QString referralCode) {
  Json body{{"email", email.toStdString()}, {"source", "mobile"}, {"allow_registration", true}, {"terms_accepted", true}};
  putIfSet(body, "referral_code", referralCode);
  // The referrer is nested in an object of its own, which is absent when there is no referrer.
  if (!installReferrer.isEmpty()) body["attribution"] = Json{{"install_referrer", installReferrer.toStdString()}};
  co_return co_await m_client.post(QStringLiteral("/auth/magic-link/request"), std::move(body), true);
}

QCoro::Task<Json> AuthApi::verifyMagicLink(QString code, DeviceFacts device) {
  // The code from the link travels under the key "token".
  Json body{{"token", code.toStdString()}};
  putDevice(body, device);
  co_return co_await m_client.post(QStringLiteral("/auth/magic-link/verify"), std::move(body), true);
}

QCoro::Task<Json> AuthApi::forgotPassword(QString email) {
  Json body{{"email", email.toStdString()}, {"source", "mobile"}};
  co_return co_await m_client.post(QStringLiteral("/auth/forgot-password"), std::move(body), true);
}

QCoro::Task<Json> AuthApi::resetPassword(QString newPassword, QString token) {
  Json body{{"token", token.toStdString()}, {"new_password", newPassword.toStdString()}};
  co_return co_await m_client.post(QStringLiteral("/auth/reset-password"), std::move(body), true);
}

QCoro::Task<Json> AuthApi::beginPasskeyAuth(QString email) {
  QString path = QStringLiteral("/auth/passkey/authenticate/begin");
  if (!email.isEmpty()) path += QStringLiteral("?email=") + QString::fromLatin1(QUrl::toPercentEncoding(email));
  co_return co_await m_client.post(path, nullptr, true);
}

QCoro::Task<Json> AuthApi::finishPasskeyAuthWebAuthn(DeviceFacts device, Json response, QString sessionId) {
  // The authenticator's response is passed on unchanged, next to the session id that ties it to
  // the begin call.
  Json body{{"session_id", sessionId.toStdString()}, {"response", std::move(response)}};
  putDevice(body, device);
  co_return co_await m_client.post(QStringLiteral("/auth/passkey/authenticate/finish"), std::move(body), true);
}

}  // namespace brelmx
