#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace brelmx {

// What a wallet backup carries, in clear once opened.
struct WalletBackupPayload {
  QString mnemonic;
  QString address;
  QString createdAt;
  QString backupAt;
  int version = 0;
};

// The password-encrypted backup text. Version 2 is a JSON object that names the key derivation
// and records its PBKDF2 iterations beside the salt, so a later rise in cost still opens older
// files. Version 1 ("salt:sealed" with a fixed 100000 iterations) is still read.
class WalletBackupFile {
 public:
  static constexpr int currentVersion = 2;
  static constexpr unsigned currentIterations = 600000;
  static constexpr unsigned legacyIterations = 100000;
  // A file asking for more is refused: opening it would hold the window for minutes.
  static constexpr unsigned maxIterations = 10000000;
  static constexpr const char* format = "brelm-wallet-backup";

  // A text that is no backup of a known version (or asks for an unusable key derivation).
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The version 2 text of the payload (its version is set to 2).
  static QString seal(WalletBackupPayload payload, const QString& password, unsigned iterations = currentIterations);
  // None for a wrong password or a changed byte; throws FormatError for a text of no known form.
  static std::optional<WalletBackupPayload> open(const QString& text, const QString& password);
};

}  // namespace brelmx
