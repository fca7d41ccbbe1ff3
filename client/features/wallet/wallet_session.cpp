#include "features/wallet/wallet_session.h"

#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/brelm_contract_service.h"
#include "features/wallet/rewards/rewards_claim_provider.h"
#include "features/wallet/security/wallet_security_provider.h"

namespace brelmx {

WalletSession::WalletSession(BlockchainWalletService& wallet, SecretStore& secrets, RestApiClient* rest, QObject* parent)
    : QObject(parent), m_walletService(wallet), m_secrets(secrets), m_rest(rest) {}

// The users of the gate go before it.
WalletSession::~WalletSession() {
  m_rewards.reset();
  m_wallet.reset();
  m_security.reset();
}

WalletSecurityProvider& WalletSession::security() {
  if (!m_security) {
    m_security = std::make_unique<WalletSecurityProvider>(std::make_unique<WalletSecurityService>(m_secrets));
    BlockchainWalletService* keys = &m_walletService;
    WalletSecurityProvider* security = m_security.get();
    m_security->service().addLockListener([keys, security] {
      if (security->isLocked()) keys->clearCachedKey();
    });
  }
  return *m_security;
}

BlockchainWalletProvider& WalletSession::wallet() {
  if (!m_wallet) {
    m_wallet = std::make_unique<BlockchainWalletProvider>(m_walletService, security());
    m_wallet->initialize();
  }
  return *m_wallet;
}

RewardsClaimProvider* WalletSession::rewards() {
  if (!m_rewards && m_rest)
    m_rewards = std::make_unique<RewardsClaimProvider>(std::make_unique<BrelmContractService>(), m_walletService, *m_rest, security());
  return m_rewards.get();
}

}  // namespace brelmx
