#pragma once

#include <QPointer>

#include "features/ads/ad_balance_targets.h"

namespace brelmx {
class CreditProvider;
}

namespace brelmx::ledger {

class WalletProvider;

// The wallet state, and the credit balance when one is linked, as the ads manager credits them
// after a granted ad. The wallet screen hands over no credit state, so only the wallet is
// reloaded there; the home page links both. Either may go before the manager lets go of this.
class LedgerAdBalances final : public AdBalanceTargets {
 public:
  explicit LedgerAdBalances(WalletProvider& wallet, CreditProvider* credit = nullptr);

  std::optional<QString> walletUserId() const override;
  void addServiceCredits(double amount) override;
  QCoro::Task<void> reloadWalletBalance() override;
  QCoro::Task<void> refreshWallet() override;
  bool hasCreditBalance() const override { return !m_credit.isNull(); }
  QCoro::Task<void> reloadCreditBalance() override;

 private:
  QPointer<WalletProvider> m_wallet;
  QPointer<CreditProvider> m_credit;
};

}  // namespace brelmx::ledger
