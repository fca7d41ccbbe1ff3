#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/ledger/records/balance_records.h"
#include "features/ledger/records/gift_records.h"
#include "features/ledger/records/staking_records.h"
#include "features/ledger/records/token_transaction.h"
#include "features/ledger/wallet_api.h"

namespace brelmx {
class Clock;
}

namespace brelmx::ledger {

// The signed-in user's ledger: balances, history, tiers and stakes, gift limits and the last
// lookup, the busy flags and the last error text. No operation throws; a failure keeps the
// previous state and ends in a log line and, where the operation says so, in `error`.
class WalletProvider : public QObject {
  Q_OBJECT

 public:
  WalletProvider(RestApiClient& client, Clock& clock, QObject* parent = nullptr);
  ~WalletProvider() override;

  const std::optional<WalletBalance>& balance() const { return m_balance; }
  const std::optional<VPNSecondsBalance>& vpnSecondsBalance() const { return m_vpnSecondsBalance; }
  const std::vector<TokenTransaction>& transactions() const { return m_transactions; }
  const std::vector<StakingTier>& stakingTiers() const { return m_stakingTiers; }
  const std::vector<ActiveStake>& activeStakes() const { return m_activeStakes; }
  bool isLoading() const { return m_isLoading; }
  bool isStaking() const { return m_isStaking; }
  bool isClaiming() const { return m_isClaiming; }
  const std::optional<QString>& error() const { return m_error; }
  const std::optional<GiftConfig>& giftConfig() const { return m_giftConfig; }
  const std::optional<UserLookupResult>& lookupResult() const { return m_lookupResult; }

  double serviceOnlyBalance() const;
  qint64 vpnSecondsAvailable() const;
  qint64 vpnMinutesAvailable() const;
  std::vector<ActiveStake> claimableStakes() const;
  bool hasClaimableBenefits() const { return !claimableStakes().empty(); }
  Clock& clock() const { return m_clock; }

  QCoro::Task<void> loadBalance();
  // After the home page's first frame: the balance, not awaited.
  Q_INVOKABLE void homeStarted() { loadBalance(); }
  QCoro::Task<void> loadVPNSecondsBalance();
  QCoro::Task<void> loadTransactions();
  QCoro::Task<void> loadStakingTiers();
  QCoro::Task<void> loadActiveStakes();
  // The five loads side by side; completes when all have.
  QCoro::Task<void> refresh();
  // `amount` as typed; the request carries it normalised.
  QCoro::Task<std::optional<ActiveStake>> stakeTokens(QString amount, StakingTier tier);
  QCoro::Task<bool> unstakeTokens(ActiveStake stake);
  QCoro::Task<std::optional<StakingBenefitClaim>> claimBenefits(ActiveStake stake);
  QCoro::Task<std::vector<StakingBenefitClaim>> claimAllBenefits();
  QCoro::Task<void> loadGiftConfig();
  // None (and no request) for an identifier shorter than 3 characters.
  QCoro::Task<std::optional<UserLookupResult>> lookupUserForGift(QString identifier);
  // None after the amount or balance refusal; otherwise the answer, a local refusal or a failure.
  QCoro::Task<std::optional<GiftResponse>> giftServiceCredits(QString recipient, double amount,
                                                             std::optional<QString> message);

  // A granted ad reward, before the server balance is read again.
  void optimisticAddServiceCredits(double credits);
  // The credit state's balance stream: each value replaces the service-only credits. Linking
  // again replaces the link, so at most one is active.
  template <typename Source>
  void setCreditBalanceStream(Source* source, void (Source::*signal)(double)) {
    disconnect(m_creditLink);
    m_creditLink = connect(source, signal, this, &WalletProvider::handleCreditBalanceChange);
  }
  void handleCreditBalanceChange(double credits);
  void clearError();
  // The account signed out: everything of it goes, and answers to earlier requests are dropped.
  void resetForSignOut();

  static constexpr const char* kLoadBalanceFailed = "Failed to load balance";
  static constexpr const char* kLoadTransactionsFailed = "Failed to load transactions";

 signals:
  void changed();

 private:
  // What an operation needs to know after each wait: still alive and still the same account.
  class Ticket;

  void notify() { emit changed(); }
  Ticket ticket() const;
  void applyBalanceUpdate(const RestApiClient::Json& answer);
  void setSecondsFromBalance();
  void setSecondsForCredits(double credits);
  QString refuseGift(const QString& text);

  WalletApi m_api;
  Clock& m_clock;
  Lifetime m_lifetime;
  quint64 m_account = 0;
  QMetaObject::Connection m_creditLink;

  std::optional<WalletBalance> m_balance;
  std::optional<VPNSecondsBalance> m_vpnSecondsBalance;
  std::vector<TokenTransaction> m_transactions;
  std::vector<StakingTier> m_stakingTiers;
  std::vector<ActiveStake> m_activeStakes;
  bool m_isLoading = false;
  bool m_isStaking = false;
  bool m_isClaiming = false;
  std::optional<QString> m_error;
  std::optional<GiftConfig> m_giftConfig;
  std::optional<UserLookupResult> m_lookupResult;
};

}  // namespace brelmx::ledger
