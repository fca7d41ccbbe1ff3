#include "core/error/security_error_code.h"

namespace brelmx {

namespace {

struct Row {
  SecurityErrorCode code;
  const char* name;
  const char* key;
};

constexpr Row kRows[] = {
    {SecurityErrorCode::currentPasswordIncorrect, "currentPasswordIncorrect", "errorCurrentPasswordIncorrect"},
    {SecurityErrorCode::invalidVerificationCode, "invalidVerificationCode", "errorInvalidVerificationCode"},
    {SecurityErrorCode::sessionExpired, "sessionExpired", "errorSessionExpired"},
    {SecurityErrorCode::requestTimeout, "requestTimeout", "errorRequestTimeout"},
    {SecurityErrorCode::generic, "generic", "errorGeneric"},
};

const Row& rowOf(SecurityErrorCode code) {
  for (const Row& row : kRows) {
    if (row.code == code) return row;
  }
  return kRows[std::size(kRows) - 1];
}

}  // namespace

QString messageKey(SecurityErrorCode code) { return QString::fromUtf8(rowOf(code).key); }

QString toString(SecurityErrorCode code) {
  return QStringLiteral("SecurityErrorCode.") + QString::fromUtf8(rowOf(code).name);
}

}  // namespace brelmx
