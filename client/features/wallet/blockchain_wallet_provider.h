#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/wallet/blockchain_wallet_service.h"
#include "features/wallet/wallet_gate.h"

namespace brelmx {

// How urgently the interface asks for a backup.
enum class BackupPromptLevel { none, soft, strong, required };

// The wallet state every wallet surface reads; the phrase, the signing key and a backup are
// released only after the gate (the wallet PIN) agreed.
class BlockchainWalletProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool initialized READ isInitialized NOTIFY changed)
  Q_PROPERTY(bool hasWallet READ hasWallet NOTIFY changed)
  Q_PROPERTY(QString address READ address NOTIFY changed)
  Q_PROPERTY(bool backedUp READ isBackedUp NOTIFY changed)
  Q_PROPERTY(bool balanceKnown READ balanceKnown NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool canKeepWallet READ canKeepWallet CONSTANT)

 public:
  static const QString noPinText;
  static const QString noKeyringText;
  static const QString walletExistsText;

  BlockchainWalletProvider(BlockchainWalletService& service, WalletGate& gate, QObject* parent = nullptr);
  ~BlockchainWalletProvider() override;

  const std::optional<StoredWallet>& wallet() const { return m_wallet; }
  const std::optional<WalletBalanceInfo>& balance() const { return m_balance; }
  bool isInitialized() const { return m_initialized; }
  bool hasWallet() const { return m_wallet.has_value(); }
  QString address() const { return m_wallet ? m_wallet->address : QString(); }
  bool balanceKnown() const { return m_balance.has_value(); }
  QString error() const { return m_error.value_or(QString()); }
  double brelmBalance() const { return m_balance ? m_balance->brelmBalance() : 0; }
  bool isBackedUp() const;
  BackupPromptLevel backupPromptLevel() const { return promptLevelFor(isBackedUp(), m_balance); }
  // None once backed up; otherwise by the exact token balance: 100 required, 50 strong, 10 soft.
  static BackupPromptLevel promptLevelFor(bool backedUp, const std::optional<WalletBalanceInfo>& balance);

  // A keyring keeps the wallet after the app exits; without one nothing is created or imported.
  bool canKeepWallet() const { return m_service.keepsWalletAfterExit(); }

  QCoro::Task<void> initialize();
  // Another account signed in or none is: the wallet shown goes, answers to requests made
  // before are dropped, and the account's own wallet is read again.
  void reloadForAccount();
  QCoro::Task<void> loadBalance();
  // Both need a wallet PIN first: without one nothing could guard the phrase. Both refuse
  // without a keyring, and while a wallet is stored (it would be replaced).
  QCoro::Task<std::optional<QString>> generateWallet();
  QCoro::Task<std::optional<QString>> recoverFromSeedPhrase(QString phrase);
  QCoro::Task<std::optional<QString>> getSeedPhrase();
  // The phrase of the wallet generateWallet just made, once, without asking for the PIN again:
  // it is the creation's own step, right after the PIN was set or given. None for any other wallet.
  QCoro::Task<std::optional<QString>> takeCreatedSeedPhrase();
  QCoro::Task<std::optional<wallet::Secp256k1Key>> getCredentialsForSigning();
  // The backup text after the PIN; the backup status stays until recordCloudBackup.
  QCoro::Task<std::optional<QString>> createCloudBackup(QString password);
  // The caller stored the backup: the record moves to backed up. False when saving that failed.
  QCoro::Task<bool> recordCloudBackup();
  QCoro::Task<bool> verifySeedPhrase(QString phrase);
  QCoro::Task<bool> hasPin();
  bool isBiometricAvailable() const { return false; }

 signals:
  void changed();

 private:
  // True when allowed; otherwise sets `refusal` and notifies.
  QCoro::Task<bool> authenticate(QString reason, WalletGate::Purpose purpose, QString refusal);
  QCoro::Task<bool> requirePin();
  // The stored phrase, marked as seen; the caller has the right to it.
  QCoro::Task<std::optional<QString>> readSeedPhrase();
  // False, with the reason set as the error, without a keyring or while a wallet is stored.
  QCoro::Task<bool> mayStoreWallet();
  void loadBalanceInBackground();
  void setError(std::optional<QString> text);

  BlockchainWalletService& m_service;
  WalletGate& m_gate;
  std::optional<StoredWallet> m_wallet;
  // The address of the wallet generateWallet made whose phrase was not shown yet.
  std::optional<QString> m_createdUnshown;
  std::optional<WalletBalanceInfo> m_balance;
  bool m_initialized = false;
  std::optional<QString> m_error;
  Lifetime m_lifetime;
};

}  // namespace brelmx
