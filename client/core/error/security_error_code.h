#pragma once

#include <QString>

namespace brelmx {

// Failure classes of the security state; each stands for one message key.
enum class SecurityErrorCode { currentPasswordIncorrect, invalidVerificationCode, sessionExpired, requestTimeout, generic };

QString messageKey(SecurityErrorCode code);
// "SecurityErrorCode." and the value name.
QString toString(SecurityErrorCode code);

}  // namespace brelmx
