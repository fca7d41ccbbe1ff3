#pragma once

#include <QString>

namespace brelmx {

// Failure classes of the sign-in state; each stands for one message key.
enum class AuthErrorCode {
  networkConnection,
  requestTimeout,
  invalidCredentials,
  emailExists,
  invalidInput,
  sessionExpired,
  rateLimited,
  serverError,
  generic,
};

QString messageKey(AuthErrorCode code);
// "AuthErrorCode." and the value name.
QString toString(AuthErrorCode code);

}  // namespace brelmx
