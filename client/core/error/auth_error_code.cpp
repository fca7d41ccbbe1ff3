#include "core/error/auth_error_code.h"

namespace brelmx {

namespace {

struct Row {
  AuthErrorCode code;
  const char* name;
  const char* key;
};

constexpr Row kRows[] = {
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

const Row& rowOf(AuthErrorCode code) {
  for (const Row& row : kRows) {
    if (row.code == code) return row;
  }
  return kRows[std::size(kRows) - 1];
}

}  // namespace

QString messageKey(AuthErrorCode code) { return QString::fromUtf8(rowOf(code).key); }

QString toString(AuthErrorCode code) { return QStringLiteral("AuthErrorCode.") + QString::fromUtf8(rowOf(code).name); }

}  // namespace brelmx
