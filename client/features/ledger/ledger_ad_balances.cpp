#include "features/ledger/ledger_ad_balances.h"

#include "features/ledger/wallet_provider.h"

namespace brelmx::ledger {

std::optional<QString> LedgerAdBalances::walletUserId() const {
  if (!m_wallet.balance()) return std::nullopt;
  return m_wallet.balance()->id;
}

void LedgerAdBalances::addServiceCredits(double amount) { m_wallet.optimisticAddServiceCredits(amount); }

QCoro::Task<void> LedgerAdBalances::reloadWalletBalance() { co_await m_wallet.loadBalance(); }

QCoro::Task<void> LedgerAdBalances::refreshWallet() { co_await m_wallet.refresh(); }

QCoro::Task<void> LedgerAdBalances::reloadCreditBalance() { co_return; }

}  // namespace brelmx::ledger
