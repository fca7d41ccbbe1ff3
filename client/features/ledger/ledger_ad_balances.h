#pragma once

#include "features/ads/ad_balance_targets.h"

namespace brelmx::ledger {

class WalletProvider;

// The wallet state as the ads manager credits it after a granted ad. The wallet screen hands
// over no credit state, so only the wallet is reloaded.
class LedgerAdBalances final : public AdBalanceTargets {
 public:
  explicit LedgerAdBalances(WalletProvider& wallet) : m_wallet(wallet) {}

  std::optional<QString> walletUserId() const override;
  void addServiceCredits(double amount) override;
  QCoro::Task<void> reloadWalletBalance() override;
  QCoro::Task<void> refreshWallet() override;
  bool hasCreditBalance() const override { return false; }
  QCoro::Task<void> reloadCreditBalance() override;

 private:
  WalletProvider& m_wallet;
};

}  // namespace brelmx::ledger
