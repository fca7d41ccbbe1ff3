/*
 * Maps backup states to their stored names and back through one shared table.
 */
#include "features/wallet/records/wallet_backup_status.h"

#include <array>
#include <utility>

namespace brelmx {

namespace {

// These texts are persisted, so renaming one orphans existing records. A new state needs a row
// here, or it is written as an empty name.
constexpr std::array<std::pair<WalletBackupStatus, const char*>, 4> names = {{
    {WalletBackupStatus::notBackedUp, "notBackedUp"},
    {WalletBackupStatus::cloudBackedUp, "cloudBackedUp"},
    {WalletBackupStatus::seedPhraseViewed, "seedPhraseViewed"},
    {WalletBackupStatus::fullyBackedUp, "fullyBackedUp"},
}};

}  // namespace

QString walletBackupStatusName(WalletBackupStatus status) {
  for (const auto& [value, name] : names) {
    if (value == status) return QString::fromLatin1(name);
  }
  return {};
}

std::optional<WalletBackupStatus> walletBackupStatusFromName(const QString& name) {
  for (const auto& [value, text] : names) {
    // The match is exact, including case.
    if (name == QLatin1String(text)) return value;
  }
  return std::nullopt;
}

}  // namespace brelmx
