/*
 * Pairs the wallet's two balance figures, checking the wallet pointer before its balance so that
 * either may be missing.
 */
#include "features/profile/screens/profile_wallet_balances.h"

#include "features/ledger/wallet_provider.h"

namespace brelmx {

std::optional<std::pair<QString, double>> profileWalletBalances(const ledger::WalletProvider* wallet) {
  if (!wallet || !wallet->balance()) return std::nullopt;
  return std::make_pair(wallet->balance()->serviceOnlyBalance, wallet->balance()->withdrawableDouble());
}

}  // namespace brelmx
