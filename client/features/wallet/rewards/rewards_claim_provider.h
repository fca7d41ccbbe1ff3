#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/wallet/rewards/claim_records.h"
#include "features/wallet/rewards/rewards_api.h"
#include "features/wallet/wallet_gate.h"

namespace brelmx {

class BrelmContractService;
class BlockchainWalletService;

// The rewards the backend holds for the user and their claim: gasless, by a signed voucher the
// wallet submits, or as service credits.
class RewardsClaimProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool claiming READ isClaiming NOTIFY changed)
  Q_PROPERTY(bool contractPaused READ isContractPaused NOTIFY changed)
  Q_PROPERTY(bool canClaim READ canClaim NOTIFY changed)
  Q_PROPERTY(double claimableAmount READ claimableAmount NOTIFY changed)
  Q_PROPERTY(double minimumClaim READ minimumClaim NOTIFY changed)

 public:
  static constexpr double leastMinimumClaim = 100.0;

  RewardsClaimProvider(std::unique_ptr<BrelmContractService> contract, BlockchainWalletService& wallet,
                       RestApiClient& rest, WalletGate& gate, Clock& clock = Clock::current(),
                       QObject* parent = nullptr);
  ~RewardsClaimProvider() override;

  const std::optional<ClaimableRewards>& claimableRewards() const { return m_rewards; }
  const ClaimOptions& claimOptions() const { return m_options; }
  bool isLoading() const { return m_loading; }
  bool isClaiming() const { return m_claiming; }
  bool isContractPaused() const { return m_paused; }
  double minimumClaim() const { return m_minimumClaim; }
  bool canClaim() const;
  double claimableAmount() const;

  // Another account signed in or none is: the amounts and options go, and answers to
  // requests made before are dropped.
  void resetForAccount();
  QCoro::Task<void> loadClaimableRewards();
  QCoro::Task<void> loadClaimOptions();
  // `authorized`: the caller already passed the gate for this claim, so a voucher is signed
  // without asking again.
  QCoro::Task<ClaimResult> claimRewards(bool authorized = false);
  QCoro::Task<ClaimAsCreditsResult> claimAsCredits();
  QCoro::Task<bool> waitForConfirmation(QString txHash);
  // What the receipt said: true for success, false for a failure on chain, none without one.
  QCoro::Task<std::optional<bool>> receiptOutcome(QString txHash);

  // "100.0": the shortest form that reads back, always with a fraction.
  static QString shortestDecimal(double value);

 signals:
  void changed();

 private:
  std::optional<QString> refusal() const;
  // Submits a voucher after checking it is for this wallet, still valid, and the user agreed.
  QCoro::Task<ClaimResult> claimWithVoucher(QString address, ClaimVoucher voucher, bool authorized);
  void setClaiming(bool on);

  std::unique_ptr<BrelmContractService> m_contract;
  BlockchainWalletService& m_wallet;
  RewardsApi m_api;
  WalletGate& m_gate;
  Clock& m_clock;
  std::optional<ClaimableRewards> m_rewards;
  ClaimOptions m_options;
  bool m_loading = false;
  bool m_claiming = false;
  bool m_paused = false;
  double m_minimumClaim = leastMinimumClaim;
  Lifetime m_lifetime;
};

}  // namespace brelmx
