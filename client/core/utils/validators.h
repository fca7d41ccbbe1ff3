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
};

}  // namespace brelmx
