#pragma once

#include <QCoroTask>
#include <QString>

namespace brelmx {

// Who decides whether the user may release the wallet's secrets: this desktop has no device
// authentication, so the wallet PIN stands in for it.
class WalletGate {
 public:
  enum class Purpose { seedPhrase, signing, backup, claim, pinChange };

  virtual ~WalletGate() = default;
  // True once the user proved to own the wallet; false without a PIN, when cancelled or locked out.
  virtual QCoro::Task<bool> authorize(QString reason, Purpose purpose) = 0;
  virtual QCoro::Task<bool> hasPin() = 0;
  // A released secret was used.
  virtual void released() = 0;
};

}  // namespace brelmx
