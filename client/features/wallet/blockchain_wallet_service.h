#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/wallet/brelm_contract_service.h"
#include "features/wallet/crypto/secp256k1_key.h"
#include "features/wallet/records/stored_wallet.h"
#include "features/wallet/records/wallet_balance_info.h"

namespace brelmx {

class SecretStore;

// The self-custodial key store: one wallet per installation, its phrase encrypted under a data
// key, both in the secret store. The signing key is always derived from the phrase and cached.
class BlockchainWalletService {
 public:
  static constexpr const char* walletKey = "brelm_blockchain_wallet";
  static constexpr const char* encryptionKeyKey = "brelm_wallet_encryption_key";
  static constexpr const char* pinHashKey = "brelm_wallet_pin_hash";
  // A record that a new or restored wallet would replace is kept under this prefix and the time.
  static constexpr const char* replacedWalletKeyPrefix = "brelm_blockchain_wallet_replaced_";

  explicit BlockchainWalletService(SecretStore& store, Clock& clock = Clock::current(),
                                   BrelmContractConfig chain = BrelmContractConfig::fromEnvironment());
  ~BlockchainWalletService();

  QCoro::Task<QString> generateWallet();
  // Throws std::invalid_argument "Invalid seed phrase. Please check and try again." for a bad phrase.
  QCoro::Task<QString> recoverFromMnemonic(QString phrase);
  // Throws WalletCorruptedException or WalletDecryptionException for a record it cannot read.
  QCoro::Task<std::optional<StoredWallet>> loadWallet();
  QCoro::Task<bool> hasWallet();
  QCoro::Task<std::optional<QString>> getAddress();
  QCoro::Task<std::optional<QString>> getMnemonic();
  QCoro::Task<std::optional<wallet::Secp256k1Key>> getCredentials();
  QCoro::Task<bool> verifySeedPhrase(QString phrase);
  QCoro::Task<void> markSeedPhraseViewed();
  // The password-encrypted backup text (version 2); the record is left as it is until the
  // caller has stored the text and calls markCloudBackedUp.
  QCoro::Task<std::optional<QString>> createCloudBackup(QString password);
  // The backup was stored: the status moves on and the time is recorded. Throws without a wallet.
  QCoro::Task<void> markCloudBackedUp();
  QCoro::Task<bool> hasPin();
  // False for a secret store that forgets everything when the app exits (no keyring).
  bool keepsWalletAfterExit() const;
  // None without a wallet or when any of the three reads failed: an unknown balance is not 0.
  QCoro::Task<std::optional<WalletBalanceInfo>> getBalance();
  // Lets go of the chain client made by the first balance read.
  void dispose() { m_chain.reset(); }
  static constexpr std::uint64_t gasReserve = 100000;

  // Forgets the derived signing key (the wallet locked); the next getCredentials derives it again.
  void clearCachedKey() { m_cachedKey.reset(); }
  // The store now holds another account's wallet: nothing read from the last one is kept.
  void forgetCachedWallet() {
    ++m_accountGeneration;
    m_cachedWallet.reset();
    m_cachedKey.reset();
  }

 private:
  QCoro::Task<QString> storeNewWallet(QString phrase, bool restored);
  QCoro::Task<wallet::Bytes> getOrCreateEncryptionKey();
  // The data key for reading; its absence is a WalletDecryptionException and creates nothing.
  QCoro::Task<wallet::Bytes> readEncryptionKey();
  QCoro::Task<void> saveWallet(StoredWallet wallet);
  // The record and its decrypted phrase; none without a record, or after logging `failureLine`
  // and the cause when the phrase cannot be decrypted.
  QCoro::Task<std::optional<std::pair<StoredWallet, QString>>> loadWithPhrase(QString failureLine);

  SecretStore& m_store;
  Clock& m_clock;
  BrelmContractConfig m_chainConfig;
  std::shared_ptr<BrelmContractService> m_chain;  // shared: a read running at dispose keeps it
  std::optional<StoredWallet> m_cachedWallet;
  std::optional<wallet::Secp256k1Key> m_cachedKey;
  // Moves on at each switch of account, so what a read for the last one finds is not cached.
  int m_accountGeneration = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx
