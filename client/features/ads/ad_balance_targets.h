#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace brelmx {

// The wallet and the credit balance as a verified ad reward reaches them. The wallet and
// credit features implement it; the ads feature only calls it.
class AdBalanceTargets {
 public:
  virtual ~AdBalanceTargets() = default;

  // The id of the loaded wallet balance, the user id of the ad analytics; none before a load.
  virtual std::optional<QString> walletUserId() const = 0;
  // Adds token rewards to the service-only credits at once, before the server confirms.
  virtual void addServiceCredits(double amount) = 0;
  virtual QCoro::Task<void> reloadWalletBalance() = 0;
  virtual QCoro::Task<void> refreshWallet() = 0;
  // False when no credit balance is linked.
  virtual bool hasCreditBalance() const = 0;
  virtual QCoro::Task<void> reloadCreditBalance() = 0;
};

}  // namespace brelmx
