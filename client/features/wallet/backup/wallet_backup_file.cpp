/*
 * Seals a wallet payload under a password and opens it again. Sealing writes the payload as JSON,
 * derives a key from the password and a random salt, encrypts with AES-GCM and wraps the result in
 * an outer JSON object. Opening first reduces either known text form to one Wrapped value, after
 * which both versions share the same derivation and decryption. Malformed text throws FormatError,
 * while failed decryption returns nothing, so callers can tell a bad file from a refused password.
 */
#include "features/wallet/backup/wallet_backup_file.h"

#include <openssl/crypto.h>

#include <nlohmann/json.hpp>

#include "core/utils/json_reader.h"
#include "features/wallet/crypto/secret_cipher.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kSaltBytes = 16;

// Wipes a secret held in a std::string when it goes.
struct Wiped {
  std::string value;
  // A destructor also runs on early returns and exceptions. OPENSSL_cleanse is used because a
  // compiler may drop an ordinary fill of memory that is about to be freed.
  ~Wiped() { OPENSSL_cleanse(value.data(), value.size()); }
};

// What key derivation and decryption need, whichever version the text had.
struct Wrapped {
  wallet::Bytes salt;
  wallet::Bytes sealed;
  unsigned iterations;
};

wallet::Bytes decodeOrFail(const std::string& text, const char* what) {
  auto bytes = wallet::base64Decode(text);
  if (!bytes) throw WalletBackupFile::FormatError(std::string(what) + " is not base64");
  return *bytes;
}

// Checks every parameter before any key is derived. A field of the wrong JSON type is turned into
// FormatError too, so callers handle one exception for bad text.
Wrapped unwrapVersion2(const Json& json) {
  try {
    const JsonReader reader(json);
    if (reader.text({"format"}) != QString::fromLatin1(WalletBackupFile::format))
      throw WalletBackupFile::FormatError("not a wallet backup");
    const auto version = reader.integer({"version"});
    // An absent version also differs from 2 and is reported as version 0.
    if (version != WalletBackupFile::currentVersion)
      throw WalletBackupFile::FormatError("backup version " + std::to_string(version.value_or(0)) + " is not known");
    if (reader.text({"kdf"}) != QStringLiteral("pbkdf2-sha256") ||
        reader.text({"cipher"}) != QStringLiteral("aes-256-gcm"))
      throw WalletBackupFile::FormatError("unknown key derivation or cipher");
    const auto iterations = reader.integer({"iterations"});
    // Both limits are allowed: 100000 and 10000000 pass. The comparison is made in 64 bits before
    // the cast to unsigned, since 4295567296 would otherwise wrap to an acceptable looking 600000.
    if (!iterations || *iterations < qint64{WalletBackupFile::legacyIterations} ||
        *iterations > qint64{WalletBackupFile::maxIterations})
      throw WalletBackupFile::FormatError("unusable iteration count");
    Wrapped out{decodeOrFail(reader.text({"salt"}).value_or(QString()).toStdString(), "salt"),
                decodeOrFail(reader.text({"data"}).value_or(QString()).toStdString(), "data"),
                static_cast<unsigned>(*iterations)};
    if (out.salt.size() != kSaltBytes) throw WalletBackupFile::FormatError("salt is not 16 bytes");
    return out;
  } catch (const JsonTypeError& error) {
    throw WalletBackupFile::FormatError(error.what());
  }
}

Wrapped unwrapVersion1(const std::string& text) {
  const auto colon = text.find(':');
  // Exactly one colon is required. Base64 has no colon, so a second one cannot belong to either
  // half.
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
    throw WalletBackupFile::FormatError("not a wallet backup");
  Wrapped out{decodeOrFail(text.substr(0, colon), "salt"), decodeOrFail(text.substr(colon + 1), "data"),
              WalletBackupFile::legacyIterations};
  if (out.salt.size() != kSaltBytes) throw WalletBackupFile::FormatError("salt is not 16 bytes");
  return out;
}

}  // namespace

QString WalletBackupFile::seal(WalletBackupPayload payload, const QString& password, unsigned iterations) {
  Json inner;
  inner["mnemonic"] = payload.mnemonic.toStdString();
  inner["address"] = payload.address.toStdString();
  inner["created_at"] = payload.createdAt.toStdString();
  inner["backup_at"] = payload.backupAt.toStdString();
  inner["version"] = currentVersion;
  const Wiped plain{inner.dump()};
  // A fresh salt for each file gives a different key even when the password is the same.
  const wallet::Bytes salt = wallet::secureRandomBytes(kSaltBytes);
  const Wiped secret{password.toStdString()};
  // 32 bytes is the key size of AES-256. The iteration count is written to the file as given, so
  // it must lie within the range that unwrapVersion2 accepts.
  wallet::Bytes key = wallet::pbkdf2Sha256(secret.value, salt, iterations, 32);
  const wallet::Bytes sealed = wallet::aesGcmSeal(key, wallet::bytesOf(plain.value));
  OPENSSL_cleanse(key.data(), key.size());
  Json outer;
  outer["format"] = format;
  outer["version"] = currentVersion;
  outer["kdf"] = "pbkdf2-sha256";
  outer["iterations"] = iterations;
  outer["salt"] = wallet::base64Encode(salt);
  outer["cipher"] = "aes-256-gcm";
  outer["data"] = wallet::base64Encode(sealed);
  return QString::fromStdString(outer.dump(2)) + QLatin1Char('\n');
}

std::optional<WalletBackupPayload> WalletBackupFile::open(const QString& text, const QString& password) {
  const std::string raw = text.trimmed().toStdString();
  // With exceptions turned off, text that is not JSON gives a discarded value. That is how a
  // version 1 text gets to its own reader; JSON that is not an object goes there too.
  const Json json = Json::parse(raw, nullptr, false);
  const Wrapped wrapped = !json.is_discarded() && json.is_object() ? unwrapVersion2(json) : unwrapVersion1(raw);
  const Wiped secret{password.toStdString()};
  wallet::Bytes key = wallet::pbkdf2Sha256(secret.value, wrapped.salt, wrapped.iterations, 32);
  auto plain = wallet::aesGcmOpen(key, wrapped.sealed);
  // The key is wiped before the result is looked at, so the early return below is covered as well.
  OPENSSL_cleanse(key.data(), key.size());
  if (!plain) return std::nullopt;
  // The clear text is copied into a holder that wipes itself, and then the decrypted buffer is
  // wiped; the order matters because the copy reads from that buffer.
  const Wiped inner{std::string(plain->begin(), plain->end())};
  OPENSSL_cleanse(plain->data(), plain->size());
  const Json payload = Json::parse(inner.value, nullptr, false);
  try {
    const JsonReader reader(payload);
    WalletBackupPayload out;
    out.mnemonic = reader.text({"mnemonic"}).value_or(QString());
    out.address = reader.text({"address"}).value_or(QString());
    out.createdAt = reader.text({"created_at"}).value_or(QString());
    out.backupAt = reader.text({"backup_at"}).value_or(QString());
    out.version = JsonReader::saturatedInt(reader.integer({"version"}).value_or(0));
    // Decrypting is not enough: a payload without a phrase or an address is refused. The dates and
    // version may be missing and keep their defaults.
    if (out.mnemonic.isEmpty() || out.address.isEmpty()) throw FormatError("the backup holds no phrase");
    return out;
  } catch (const JsonTypeError& error) {
    throw FormatError(error.what());
  }
}

}  // namespace brelmx
