#include "features/wallet/screens/deposit_controller.h"

#include "features/wallet/blockchain_wallet_provider.h"

namespace brelmx {

DepositController::DepositController(BlockchainWalletProvider& wallet, std::function<void(const QString&)> copy, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_copy(std::move(copy)) {
  connect(&m_wallet, &BlockchainWalletProvider::changed, this, &DepositController::changed);
}

bool DepositController::hasWallet() const { return m_wallet.hasWallet(); }

QString DepositController::address() const { return m_wallet.address(); }

bool DepositController::copyAddress() {
  if (!hasWallet()) return false;
  m_copy(address());
  return true;
}

}  // namespace brelmx
