/*
 * Forwards the ads manager's balance calls to the wallet and credit providers, testing the guarded
 * pointer on each call so that a provider destroyed meanwhile turns the call into a no-op.
 */
#include "features/ledger/ledger_ad_balances.h"

#include "features/ledger/wallet_provider.h"
#include "features/usage/credit_provider.h"

namespace brelmx::ledger {

LedgerAdBalances::LedgerAdBalances(WalletProvider& wallet, CreditProvider* credit)
    : m_wallet(&wallet), m_credit(credit) {}

// Empty both when the wallet is gone and while it holds no balance.
std::optional<QString> LedgerAdBalances::walletUserId() const {
  if (!m_wallet || !m_wallet->balance()) return std::nullopt;
  return m_wallet->balance()->id;
}

void LedgerAdBalances::addServiceCredits(double amount) {
  if (m_wallet) m_wallet->optimisticAddServiceCredits(amount);
}

QCoro::Task<void> LedgerAdBalances::reloadWalletBalance() {
  if (m_wallet) co_await m_wallet->loadBalance();
}

QCoro::Task<void> LedgerAdBalances::refreshWallet() {
  if (m_wallet) co_await m_wallet->refresh();
}

QCoro::Task<void> LedgerAdBalances::reloadCreditBalance() {
  if (m_credit) co_await m_credit->loadCreditBalance();
}

}  // namespace brelmx::ledger
