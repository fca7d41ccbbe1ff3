#pragma once

#include <QString>
#include <stdexcept>

namespace brelmx {

// The password was right but the backend wants the second factor; its text form is the
// message alone.
class TwoFactorRequiredException : public std::runtime_error {
 public:
  TwoFactorRequiredException() : std::runtime_error("Two-factor authentication required") {}
  QString message() const { return QStringLiteral("Two-factor authentication required"); }
  QString toString() const { return message(); }
};

}  // namespace brelmx
