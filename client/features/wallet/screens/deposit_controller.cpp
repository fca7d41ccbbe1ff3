/*
 * Serves the deposit sheet straight from the wallet provider: hasWallet() and address() ask it on
 * each call, and its changed signal is passed on as this object's own. Copying and sharing go out
 * through the two platform callbacks.
 */
#include "features/wallet/screens/deposit_controller.h"

#include "features/wallet/blockchain_wallet_provider.h"
#include "app_localizations.h"

namespace brelmx {

DepositController::DepositController(BlockchainWalletProvider& wallet, Platform platform, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_platform(std::move(platform)) {
  connect(&m_wallet, &BlockchainWalletProvider::changed, this, &DepositController::changed);
}

bool DepositController::hasWallet() const { return m_wallet.hasWallet(); }

QString DepositController::address() const { return m_wallet.address(); }

void DepositController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool DepositController::copyAddress() {
  // Without a wallet the clipboard is left as it was and the caller gets false.
  if (!hasWallet()) return false;
  m_platform.copyText(address());
  return true;
}

bool DepositController::shareAddress() {
  if (!hasWallet()) return false;
  const l10n::AppLocalizations& texts = m_language.texts();
  m_platform.shareText(texts.shareWalletAddressMessage(address()), texts.myBrelmWalletAddress());
  return true;
}

}  // namespace brelmx
