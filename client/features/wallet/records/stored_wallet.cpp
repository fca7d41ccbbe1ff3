/*
 * Converts the persisted wallet record to and from JSON and makes updated copies of it. Reading is
 * strict about the address, the two encrypted texts and the creation time, and falls back to
 * defaults for the backup details. Writing uses the same keys, so both directions have to change
 * together.
 */
#include "features/wallet/records/stored_wallet.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

QDateTime parseTime(const QString& text, const char* key) {
  // Microseconds are accepted and rounded: QDateTime keeps milliseconds.
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!time.isValid()) throw JsonTypeError(std::string("StoredWallet: ") + key + " is not an ISO-8601 date-time");
  return time;
}

// Turns an absent value into an error that names the key; an empty text handed back by the reader
// passes.
QString required(const JsonReader& reader, const char* key) {
  const auto value = reader.text({key});
  if (!value) throw JsonTypeError(std::string("StoredWallet: ") + key + " is missing");
  return *value;
}

}  // namespace

StoredWallet StoredWallet::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader reader(json);
  StoredWallet out;
  out.address = required(reader, "address");
  out.encryptedPrivateKey = required(reader, "encrypted_private_key");
  out.encryptedMnemonic = required(reader, "encrypted_mnemonic");
  out.createdAt = parseTime(required(reader, "created_at"), "created_at");
  // A missing status and an unknown name both read as notBackedUp, so an unrecognised record
  // claims no backup.
  out.backupStatus = walletBackupStatusFromName(reader.text({"backup_status"}).value_or(QString()))
                         .value_or(WalletBackupStatus::notBackedUp);
  // May be absent, but a date that is present and does not parse still fails the whole record.
  if (const auto last = reader.text({"last_backup_at"})) out.lastBackupAt = parseTime(*last, "last_backup_at");
  out.seedPhraseViewed = reader.flag({"seed_phrase_viewed"}).value_or(false);
  return out;
}

nlohmann::ordered_json StoredWallet::toJson() const {
  nlohmann::ordered_json json;
  json["address"] = address.toStdString();
  json["encrypted_private_key"] = encryptedPrivateKey.toStdString();
  json["encrypted_mnemonic"] = encryptedMnemonic.toStdString();
  json["created_at"] = formatTime(createdAt).toStdString();
  json["backup_status"] = walletBackupStatusName(backupStatus).toStdString();
  // The key is written even without a backup, with null as its value.
  json["last_backup_at"] = lastBackupAt ? nlohmann::ordered_json(formatTime(*lastBackupAt).toStdString()) : nullptr;
  json["seed_phrase_viewed"] = seedPhraseViewed;
  return json;
}

// The status is replaced on each call, while an omitted time or flag keeps its old value. A backup
// time once set therefore cannot be cleared through this method.
StoredWallet StoredWallet::copyWith(WalletBackupStatus status, std::optional<QDateTime> lastBackup,
                                    std::optional<bool> viewed) const {
  StoredWallet out = *this;
  out.backupStatus = status;
  if (lastBackup) out.lastBackupAt = lastBackup;
  if (viewed) out.seedPhraseViewed = *viewed;
  return out;
}

QString StoredWallet::formatTime(const QDateTime& time) {
  // Without a zone the text depends on the machine: noon UTC is written as 14:00 at UTC+2. Qt
  // reads zoneless text as local time, so it returns to the same instant only under the same zone
  // rules.
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace brelmx
