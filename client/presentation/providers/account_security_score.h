#pragma once

#include <optional>

#include "data/models/security_status.h"

namespace brelmx {

// The one security score the account page and the Security Center both show: the account's
// protections (a verified e-mail 30, two-factor sign-in 40, a passkey 30) less what the
// device's checks found (ten a threat, at most fifty; fifty for Pegasus), within 0..100. Without
// an account to rate, only the device's findings count.
struct AccountSecurityScore {
  static int of(const std::optional<SecurityStatus>& account, int threats = 0, bool pegasusDetected = false);
  static int accountPoints(const SecurityStatus& account);
};

}  // namespace brelmx
