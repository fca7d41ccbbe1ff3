#include "core/error/auth_error_code.h"

#include "core/error/server_exception.h"

namespace brelmx {

namespace {

struct AuthCodeRow {
  AuthErrorCode code;
  const char* name;
  const char* key;
};

constexpr AuthCodeRow kAuthCodeRows[] = {
    {AuthErrorCode::networkConnection, "networkConnection", "errorNetworkConnection"},
    {AuthErrorCode::requestTimeout, "requestTimeout", "errorRequestTimeout"},
    {AuthErrorCode::invalidCredentials, "invalidCredentials", "errorInvalidCredentials"},
    {AuthErrorCode::emailExists, "emailExists", "errorEmailExists"},
    {AuthErrorCode::invalidInput, "invalidInput", "errorInvalidInput"},
    {AuthErrorCode::sessionExpired, "sessionExpired", "errorSessionExpired"},
    {AuthErrorCode::rateLimited, "rateLimited", "tooManyAttemptsPleaseWait"},
    {AuthErrorCode::serverError, "serverError", "errorServerError"},
    {AuthErrorCode::generic, "generic", "errorGeneric"},
};

const AuthCodeRow& authCodeRowOf(AuthErrorCode code) {
  for (const AuthCodeRow& row : kAuthCodeRows) {
    if (row.code == code) return row;
  }
  return kAuthCodeRows[std::size(kAuthCodeRows) - 1];
}

struct Rule {
  AuthErrorCode code;
  std::initializer_list<const char*> fragments;
};

const Rule kRules[] = {
    {AuthErrorCode::rateLimited, {"rate limit", "too many requests", "too many attempts", "429"}},
    {AuthErrorCode::networkConnection,
     {"network", "connection refused", "connection error", "connection reset", "econnreset", "socket", "ssl",
      "certificate", "dns", "no internet", "no address"}},
    {AuthErrorCode::requestTimeout, {"timeout"}},
    {AuthErrorCode::invalidCredentials,
     {"invalid credentials", "invalid email", "invalid password", "incorrect password", "wrong password",
      "authentication failed"}},
    {AuthErrorCode::emailExists, {"user already exists", "email already registered"}},
    {AuthErrorCode::invalidInput, {"validation"}},
    {AuthErrorCode::sessionExpired, {"session expired", "unauthorized", "401"}},
    {AuthErrorCode::serverError,
     {"server error", "internal error", "service unavailable", "bad gateway", "500", "502", "503"}},
};

}  // namespace

AuthErrorCode authErrorCodeOf(const std::exception& failure) {
  if (dynamic_cast<const ServerException*>(&failure)) return AuthErrorCode::serverError;
  const QString text = QString::fromUtf8(failure.what()).toLower();
  for (const Rule& rule : kRules) {
    for (const char* fragment : rule.fragments) {
      if (text.contains(QLatin1String(fragment))) return rule.code;
    }
  }
  return AuthErrorCode::generic;
}

QString messageKey(AuthErrorCode code) { return QString::fromUtf8(authCodeRowOf(code).key); }

QString toString(AuthErrorCode code) {
  return QStringLiteral("AuthErrorCode.") + QString::fromUtf8(authCodeRowOf(code).name);
}

}  // namespace brelmx
