/*
 * Rates the account first, or takes 100 without one, then subtracts the device's findings and
 * clamps.
 */
#include "presentation/providers/account_security_score.h"

#include <algorithm>

namespace brelmx {

int AccountSecurityScore::accountPoints(const SecurityStatus& account) {
  return (account.emailVerified ? 30 : 0) + (account.totpEnabled ? 40 : 0) + (account.passkeysCount > 0 ? 30 : 0);
}

// A verified e-mail and a passkey give 60; seven threats take 50, not 70, leaving 10; Pegasus
// brings that to -40, which clamps to 0.
int AccountSecurityScore::of(const std::optional<SecurityStatus>& account, int threats, bool pegasusDetected) {
  int score = account ? accountPoints(*account) : 100;
  if (threats > 0) score -= std::min(threats * 10, 50);
  if (pegasusDetected) score -= 50;
  return std::clamp(score, 0, 100);
}

}  // namespace brelmx
