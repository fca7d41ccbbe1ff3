#pragma once

#include <QString>
#include <optional>

#include "features/wallet/crypto/uint256.h"

namespace brelmx {

// The one rule for an account address a user types or pastes, for every screen that takes one
// (sending, the referral payout address): blanks around it are ignored; "0x" and 40
// hexadecimal digits; a mixed case must match the EIP-55 checksum, a single case carries none.
class WalletAddressRule {
 public:
  enum class Verdict { empty, invalid, badChecksum, valid };

  static Verdict check(const QString& text);
  static bool isValid(const QString& text) { return check(text) == Verdict::valid; }
};

// A typed token amount in smallest units (18 decimals), exactly: an optional "+", digits with
// "." as the decimal point, and an optional exponent ("1e2" is 100). None for anything else,
// for more precision than a smallest unit, or for a value that does not fit.
std::optional<wallet::Uint256> parseTokenAmount(const QString& text, unsigned decimals = 18);

}  // namespace brelmx
