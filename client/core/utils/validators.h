#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// Form rules applied before the sign-in and password-reset calls; the texts are fixed English.
class Validators {
 public:
  Validators() = delete;

  // Nothing when valid, else the error text to show under the field.
  static std::optional<QString> validateEmail(const std::optional<QString>& value);
  static std::optional<QString> validatePassword(const std::optional<QString>& value);
  // An IPv4 address in four decimal parts (0 to 255 each) or an IPv6 address, exactly as
  // given: no blanks, no zone, no shortened IPv4 forms such as "10.1".
  static bool isIpAddress(const QString& text);
};

}  // namespace brelmx
