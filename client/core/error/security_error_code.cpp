#include "core/error/security_error_code.h"

namespace brelmx {

namespace {

struct SecurityCodeRow {
  SecurityErrorCode code;
  const char* name;
  const char* key;
};

constexpr SecurityCodeRow kSecurityCodeRows[] = {
    {SecurityErrorCode::currentPasswordIncorrect, "currentPasswordIncorrect", "errorCurrentPasswordIncorrect"},
    {SecurityErrorCode::invalidVerificationCode, "invalidVerificationCode", "errorInvalidVerificationCode"},
    {SecurityErrorCode::sessionExpired, "sessionExpired", "errorSessionExpired"},
    {SecurityErrorCode::requestTimeout, "requestTimeout", "errorRequestTimeout"},
    {SecurityErrorCode::generic, "generic", "errorGeneric"},
};

const SecurityCodeRow& securityCodeRowOf(SecurityErrorCode code) {
  for (const SecurityCodeRow& row : kSecurityCodeRows) {
    if (row.code == code) return row;
  }
  return kSecurityCodeRows[std::size(kSecurityCodeRows) - 1];
}

}  // namespace

QString messageKey(SecurityErrorCode code) { return QString::fromUtf8(securityCodeRowOf(code).key); }

QString toString(SecurityErrorCode code) {
  return QStringLiteral("SecurityErrorCode.") + QString::fromUtf8(securityCodeRowOf(code).name);
}

}  // namespace brelmx
