#pragma once

#include <QString>

#include "features/wallet/crypto/uint256.h"

namespace brelmx {

// The account's balances as the chain gave them, in the smallest units (10^-18).
struct WalletBalanceInfo {
  wallet::Uint256 ethBalanceWei;
  wallet::Uint256 brelmBalanceWei;
  bool hasEnoughGas = false;  // the native balance covers 100000 gas at the current price

  double ethBalance() const { return ethBalanceWei.toDouble() / 1e18; }
  double brelmBalance() const { return brelmBalanceWei.toDouble() / 1e18; }
  // Exact digits, truncated: no float rounding shows more than the account holds.
  QString ethFormatted() const { return QString::fromStdString(ethBalanceWei.formatUnits(18, 6)) + QStringLiteral(" ETH"); }
  QString brelmFormatted() const { return QString::fromStdString(brelmBalanceWei.formatUnits(18, 2)) + QStringLiteral(" BRELM"); }

  bool operator==(const WalletBalanceInfo&) const = default;
};

}  // namespace brelmx
