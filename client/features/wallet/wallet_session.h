#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

#include "core/utils/lifetime.h"

namespace brelmx {

class AccountSecretStore;
class AuthProvider;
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
  // The program's session: the wallet, its PIN and settings belong to the account that made
  // them, kept in the shared store under that account, locked and out of sight once it signs out.
  static std::unique_ptr<WalletSession> forAccounts(AuthProvider& auth, SecretStore& shared, RestApiClient* rest);
  ~WalletSession() override;

  WalletSecurityProvider& security();
  BlockchainWalletProvider& wallet();
  // Null without a REST client.
  RewardsClaimProvider* rewards();

  // Entries kept before wallets belonged to accounts; the first account that signs in without
  // a wallet of its own takes them over.
  static QStringList unownedWalletKeys();

 private:
  struct AccountParts;
  WalletSession(std::unique_ptr<AccountParts> parts, RestApiClient* rest);

  // Shows the wallet of `account` (none: no wallet) once any unowned one has been taken over.
  QCoro::Task<void> followAccount(std::optional<QString> account);
  void reloadProviders();

  std::unique_ptr<AccountParts> m_accountParts;
  BlockchainWalletService& m_walletService;
  SecretStore& m_secrets;
  RestApiClient* m_rest;
  std::unique_ptr<WalletSecurityProvider> m_security;
  std::unique_ptr<BlockchainWalletProvider> m_wallet;
  std::unique_ptr<RewardsClaimProvider> m_rewards;
  std::optional<QString> m_followedAccount;
  int m_followSerial = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx
