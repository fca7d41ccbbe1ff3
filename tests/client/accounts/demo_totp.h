#pragma once

#include <QString>
#include <ctime>

#include "core/totp.h"

namespace brelmx::testing {

// The second factor the tests give the devserver's demo account.
inline const char* const kDemoTotpSecret = "JBSWY3DPEHPK3PXP";

// The code a base32 secret gives now.
inline QString currentTotp(const QString& base32) {
  const auto secret = brelmvpn::devserver::Totp::decodeBase32(base32.toStdString());
  return QString::fromStdString(brelmvpn::devserver::Totp::code(*secret, std::time(nullptr)));
}

inline QString currentDemoTotp() { return currentTotp(QString::fromLatin1(kDemoTotpSecret)); }

}  // namespace brelmx::testing
