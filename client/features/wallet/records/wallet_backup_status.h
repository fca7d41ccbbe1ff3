#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// How far the wallet is backed up; written by its value name.
enum class WalletBackupStatus { notBackedUp, cloudBackedUp, seedPhraseViewed, fullyBackedUp };

QString walletBackupStatusName(WalletBackupStatus status);
std::optional<WalletBackupStatus> walletBackupStatusFromName(const QString& name);

}  // namespace brelmx
