#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/wallet/records/wallet_backup_status.h"

namespace brelmx {

// The persisted wallet record (the secret store's `brelm_blockchain_wallet` entry).
struct StoredWallet {
  QString address;              // EIP-55 form
  QString encryptedPrivateKey;  // kept empty: the key is always derived from the phrase
  QString encryptedMnemonic;    // data-key ciphertext of the phrase
  QDateTime createdAt;
  WalletBackupStatus backupStatus = WalletBackupStatus::notBackedUp;
  std::optional<QDateTime> lastBackupAt;
  bool seedPhraseViewed = false;

  // Throws JsonTypeError for a missing or mistyped required field or a date that does not parse.
  static StoredWallet fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  StoredWallet copyWith(WalletBackupStatus status, std::optional<QDateTime> lastBackup = std::nullopt,
                        std::optional<bool> viewed = std::nullopt) const;

  // ISO-8601 in local time without a zone, with milliseconds.
  static QString formatTime(const QDateTime& time);
};

}  // namespace brelmx
