#pragma once

#include <QString>
#include <exception>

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
// A ServerException is serverError; any other failure is classified by its lower-cased
// text, the first matching rule deciding (rate limit before network before time-out ...).
AuthErrorCode authErrorCodeOf(const std::exception& failure);
// "AuthErrorCode." and the value name.
QString toString(AuthErrorCode code);

}  // namespace brelmx
