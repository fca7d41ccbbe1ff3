#pragma once

#include <QObject>
#include <memory>

namespace brelmx {

class BlockchainWalletService;
class BlockchainWalletProvider;
class RestApiClient;
class RewardsClaimProvider;
class SecretStore;
class WalletSecurityProvider;

// The wallet's state that lives as long as the root view: its three providers over the one key
// store, each made on its first use. Locking the wallet forgets the derived signing key.
class WalletSession : public QObject {
  Q_OBJECT

 public:
  WalletSession(BlockchainWalletService& wallet, SecretStore& secrets, RestApiClient* rest, QObject* parent = nullptr);
  ~WalletSession() override;

  WalletSecurityProvider& security();
  BlockchainWalletProvider& wallet();
  // Null without a REST client.
  RewardsClaimProvider* rewards();

 private:
  BlockchainWalletService& m_walletService;
  SecretStore& m_secrets;
  RestApiClient* m_rest;
  std::unique_ptr<WalletSecurityProvider> m_security;
  std::unique_ptr<BlockchainWalletProvider> m_wallet;
  std::unique_ptr<RewardsClaimProvider> m_rewards;
};

}  // namespace brelmx
