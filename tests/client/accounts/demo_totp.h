#pragma once

#include <QString>
#include <ctime>

#include "core/totp.h"

namespace brelmx::testing {

// The second factor the tests give the devserver's demo account.
inline const char* const kDemoTotpSecret = "JBSWY3DPEHPK3PXP";

inline QString currentDemoTotp() {
  const auto secret = brelmvpn::devserver::Totp::decodeBase32(kDemoTotpSecret);
  return QString::fromStdString(brelmvpn::devserver::Totp::code(*secret, std::time(nullptr)));
}

}  // namespace brelmx::testing
