/*
 * Creates, restores, reads and backs up one wallet, whose phrase sits in the secret store as
 * AES-GCM ciphertext beside the data key that opens it. Generating and restoring both end in
 * storeNewWallet, while phrase, signing key and backup text all come through loadWallet and
 * loadWithPhrase. The record and the derived key are cached in memory, and an account counter
 * keeps a result that arrives after a switch of account out of those caches. Code that resumes
 * after a wait therefore checks the lifetime watch, the counter or both before it touches shared
 * state. Balances come from a chain client built on first use.
 */
#include "features/wallet/blockchain_wallet_service.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <openssl/crypto.h>

#include <stdexcept>

#include "core/security/process_memory_secret_store.h"
#include "core/security/secret_store.h"
#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "core/utils/value_text.h"
#include "features/wallet/account_secret_store.h"
#include "features/wallet/backup/wallet_backup_file.h"
#include "features/wallet/crypto/bip32_derivation.h"
#include "features/wallet/crypto/bip39_mnemonic.h"
#include "features/wallet/crypto/secret_cipher.h"
#include "features/wallet/wallet_errors.h"

namespace brelmx {

namespace {

const QString invalidPhraseText = QStringLiteral("Invalid seed phrase. Please check and try again.");
// Used both when an unreadable record turns out to have no data key and when the key is missing at
// decryption.
const QString keyLostText = QStringLiteral("Wallet encryption key was lost. Recovery from seed phrase required.");

void walletServiceSay(const QString& line) { printConsoleLine(QStringLiteral("BlockchainWalletService: ") + line); }

// Wipes the bytes of a secret held in a std::string when it goes.
struct WipedText {
  std::string value;
  // Runs on every way out of the scope, exceptions included. Declaring it also suppresses the
  // implicit move, so a return that is not elided makes a copy, and each copy wipes its own bytes.
  ~WipedText() { OPENSSL_cleanse(value.data(), value.size()); }
};

// Goes from phrase to seed to the key at the Ethereum account path. The result depends on the
// phrase alone, which is what lets verifySeedPhrase compare addresses. Throws for an invalid
// phrase and for a derivation without a usable key.
wallet::Secp256k1Key deriveWalletFromMnemonic(const std::string& phrase) {
  if (!wallet::Bip39Mnemonic::isValid(phrase)) throw std::invalid_argument("Invalid mnemonic phrase");
  auto seed = wallet::Bip39Mnemonic::seed(phrase);
  auto key = wallet::deriveBip32Key(seed, wallet::ethereumAccountPath);
  // Wiped before the result is checked, so the seed is cleared even when the next line throws.
  OPENSSL_cleanse(seed.data(), seed.size());
  if (!key) throw std::runtime_error("key derivation gave an invalid key");
  return *key;
}

// Base64 turns the sealed bytes into text that fits a JSON string; decrypt undoes the two steps in
// reverse order.
QString encrypt(const std::string& plaintext, const wallet::Bytes& key) {
  return QString::fromStdString(wallet::base64Encode(wallet::aesGcmSeal(key, wallet::bytesOf(plaintext))));
}

// GCM authenticates what it opens, so a wrong key or altered bytes end in an exception here and
// not in a garbled phrase.
WipedText decrypt(const QString& ciphertext, const wallet::Bytes& key) {
  const auto sealed = wallet::base64Decode(ciphertext.toStdString());
  if (!sealed) throw std::runtime_error("ciphertext is not base64");
  auto plain = wallet::aesGcmOpen(key, *sealed);
  if (!plain) throw std::runtime_error("decryption failed: wrong key or damaged data");
  WipedText out{std::string(plain->begin(), plain->end())};
  OPENSSL_cleanse(plain->data(), plain->size());
  return out;
}

}  // namespace

// Store and clock are held by reference and must outlive the service. The chain settings are only
// kept here; getBalance builds the client from them.
BlockchainWalletService::BlockchainWalletService(SecretStore& store, Clock& clock, BrelmContractConfig chain)
    : m_store(store), m_clock(clock), m_chainConfig(std::move(chain)) {}

// Ends the lifetime that suspended calls check through their watch before they use members again.
BlockchainWalletService::~BlockchainWalletService() { m_lifetime.end(); }

QCoro::Task<QString> BlockchainWalletService::generateWallet() {
  walletServiceSay(QStringLiteral("Generating new wallet..."));
  // 16 bytes are 128 bits; BIP-39 adds a 4-bit checksum, and 132 bits at 11 bits a word give a
  // 12-word phrase.
  wallet::Bytes entropy = wallet::secureRandomBytes(16);
  WipedText phrase{wallet::Bip39Mnemonic::fromEntropy(entropy)};
  // The entropy alone can rebuild the phrase, so it goes as soon as the words exist.
  OPENSSL_cleanse(entropy.data(), entropy.size());
  auto address = co_await storeNewWallet(QString::fromStdString(phrase.value), false);
  walletServiceSay(QStringLiteral("Wallet generated: ") + address);
  co_return address;
}

QCoro::Task<QString> BlockchainWalletService::recoverFromMnemonic(QString phrase) {
  walletServiceSay(QStringLiteral("Recovering wallet from mnemonic..."));
  // Normalised first, so the check, the derivation and the stored ciphertext all work on the same
  // spelling of the phrase.
  WipedText normalised{wallet::Bip39Mnemonic::normalise(phrase.toStdString())};
  // deriveWalletFromMnemonic would refuse a bad phrase too, but with an internal text; this check
  // gives the one meant for the user, before the store is touched.
  if (!wallet::Bip39Mnemonic::isValid(normalised.value)) throw std::invalid_argument(invalidPhraseText.toStdString());
  auto address = co_await storeNewWallet(QString::fromStdString(normalised.value), true);
  walletServiceSay(QStringLiteral("Wallet recovered: ") + address);
  co_return address;
}

// Derives the key, obtains the data key, sets an existing record aside and only then writes the
// new one. Returns the checksummed address; a store failure or a switch of account leaves by
// exception.
QCoro::Task<QString> BlockchainWalletService::storeNewWallet(QString phrase, bool restored) {
  const auto watch = m_lifetime.watch();
  // Every step stays with the account signed in when the wallet was made.
  const int account = m_accountGeneration;
  // Called after each wait, because forgetCachedWallet can run while this is suspended. Started at
  // generation 3, the call throws once the counter reads 4, before its next write goes into the
  // other account's store.
  const auto sameAccount = [this, account] {
    if (account != m_accountGeneration) throw std::runtime_error("the account changed while the wallet was being stored");
  };
  const WipedText words{phrase.toStdString()};
  // Derived before the first store access, so a phrase that fails leaves the store unchanged.
  auto key = deriveWalletFromMnemonic(words.value);
  // A data key already stored is reused, so a record sealed under it can still be opened after
  // being set aside.
  const wallet::Bytes dataKey = co_await getOrCreateEncryptionKey();
  watch.ensureAlive();
  sameAccount();
  StoredWallet record;
  record.address = QString::fromStdString(key.address().checksummed());
  record.encryptedMnemonic = encrypt(words.value, dataKey);
  record.createdAt = m_clock.now();
  // Whoever restores has just typed the phrase and counts as having seen it; a generated phrase
  // has been shown to nobody yet.
  record.backupStatus = restored ? WalletBackupStatus::seedPhraseViewed : WalletBackupStatus::notBackedUp;
  record.seedPhraseViewed = restored;
  // An existing record is kept aside, never overwritten: it may hold a wallet with funds whose
  // phrase the user has not written down.
  const auto existing = co_await m_store.read(QString::fromLatin1(walletKey));
  watch.ensureAlive();
  sameAccount();
  if (existing) {
    // The time goes down to milliseconds, so records replaced at different moments get different
    // keys.
    const QString aside = QString::fromLatin1(replacedWalletKeyPrefix) +
                          m_clock.now().toUTC().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    // Must finish before saveWallet: if this write throws, the old record is still in place under
    // walletKey.
    co_await m_store.write(aside, *existing);
    watch.ensureAlive();
    sameAccount();
    walletServiceSay(QStringLiteral("Previous wallet record kept as ") + aside);
  }
  co_await saveWallet(record);
  watch.ensureAlive();
  sameAccount();
  // Set last, so a failed write or a switch of account does not leave a signing key cached for a
  // wallet that was not stored.
  m_cachedKey = key;
  co_return record.address;
}

// Gives none when no record exists and throws when one exists but cannot be used, so callers can
// tell an absent wallet from a damaged one.
QCoro::Task<std::optional<StoredWallet>> BlockchainWalletService::loadWallet() {
  // A copy: QCoro moves from what it is handed.
  if (m_cachedWallet) co_return std::optional<StoredWallet>(m_cachedWallet);
  const auto watch = m_lifetime.watch();
  const int account = m_accountGeneration;
  std::optional<QString> text;
  // Errors are carried out of the catch blocks as text because C++ forbids co_await inside a
  // handler, and the diagnosis below has to read the store again.
  std::optional<QString> failure;
  try {
    text = co_await m_store.read(QString::fromLatin1(walletKey));
  } catch (const std::exception& error) {
    failure = exceptionText(error);
  }
  watch.ensureAlive();
  // Only a read that worked and found nothing means no wallet; a read that failed goes on to the
  // diagnosis.
  if (!failure && !text) {
    walletServiceSay(QStringLiteral("No wallet data found"));
    co_return std::nullopt;
  }
  std::optional<StoredWallet> loaded;
  if (!failure) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // and gets its own message.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded()) {
      walletServiceSay(QStringLiteral("Corrupted wallet JSON: the record is not JSON"));
      throw WalletCorruptedException(QStringLiteral("Wallet data is corrupted. Recovery from seed phrase required."));
    }
    // Tests presence only. A field of the wrong kind, or JSON that is not an object, is left to
    // fromJson.
    if (json.is_object() && (!json.contains("address") || !json.contains("encrypted_private_key") ||
                             !json.contains("encrypted_mnemonic"))) {
      walletServiceSay(QStringLiteral("Missing required wallet fields"));
      throw WalletCorruptedException(QStringLiteral("Wallet data is incomplete. Recovery from seed phrase required."));
    }
    try {
      loaded = StoredWallet::fromJson(json);
    } catch (const std::exception& error) {
      failure = exceptionText(error);
    }
  }
  if (failure) {
    // Not an object, a field of the wrong kind or a store error: a lost data key or damage.
    walletServiceSay(QStringLiteral("Failed to load wallet: ") + *failure);
    // The second read settles the cause: no record now means no wallet, a record without a data
    // key means the key was lost, and a record with one means damage. If this read throws as well,
    // its exception reaches the caller.
    const auto again = co_await m_store.read(QString::fromLatin1(walletKey));
    watch.ensureAlive();
    if (!again) co_return std::nullopt;
    const auto dataKey = co_await m_store.read(QString::fromLatin1(encryptionKeyKey));
    watch.ensureAlive();
    if (!dataKey) throw WalletDecryptionException(keyLostText);
    throw WalletCorruptedException(QStringLiteral("Failed to read wallet data. Recovery from seed phrase required."));
  }
  // If the read began at generation 4 and a switch made it 5, the caller still gets the record,
  // but it is not cached, so the next call reads the new account's store.
  if (account == m_accountGeneration) m_cachedWallet = loaded;
  // Loaded is set here: each path that leaves it empty has already returned or thrown.
  walletServiceSay(QStringLiteral("Wallet loaded: ") + loaded->address);
  co_return loaded;
}

// An account-scoped store is only a layer over a shared one, so the question goes to the store
// underneath; for any other kind the cast gives null and the store itself is asked.
bool BlockchainWalletService::keepsWalletAfterExit() const {
  const auto* scoped = dynamic_cast<const AccountSecretStore*>(&m_store);
  return !ProcessMemorySecretStore::keepsNothingAfterExit(scoped ? scoped->shared() : m_store);
}

// False covers both no wallet and one that cannot be read. A caller that must tell them apart
// needs loadWallet.
QCoro::Task<bool> BlockchainWalletService::hasWallet() {
  try {
    const auto loaded = co_await loadWallet();
    co_return loaded.has_value();
  } catch (const std::exception& error) {
    walletServiceSay(QStringLiteral("hasWallet check failed: ") + exceptionText(error));
    co_return false;
  }
}

QCoro::Task<std::optional<QString>> BlockchainWalletService::getAddress() {
  const auto loaded = co_await loadWallet();
  if (!loaded) co_return std::nullopt;
  co_return loaded->address;
}

// The shared way to the phrase for getMnemonic, getCredentials and createCloudBackup. Exceptions
// from loadWallet pass through; only a missing or bad data key and a failed decryption become
// none.
QCoro::Task<std::optional<std::pair<StoredWallet, QString>>> BlockchainWalletService::loadWithPhrase(
    QString failureLine) {
  const auto watch = m_lifetime.watch();
  const auto loaded = co_await loadWallet();
  watch.ensureAlive();
  if (!loaded) co_return std::nullopt;
  std::optional<QString> failure;
  wallet::Bytes dataKey;
  try {
    dataKey = co_await readEncryptionKey();
  } catch (const std::exception& error) {
    failure = exceptionText(error);
  }
  watch.ensureAlive();
  if (!failure) {
    try {
      auto plain = decrypt(loaded->encryptedMnemonic, dataKey);
      OPENSSL_cleanse(dataKey.data(), dataKey.size());
      co_return std::make_pair(*loaded, QString::fromStdString(plain.value));
    } catch (const std::exception& error) {
      failure = exceptionText(error);
    }
  }
  walletServiceSay(failureLine + *failure);
  co_return std::nullopt;
}

// Leaves the backup status alone; recording that the phrase was seen is the separate
// markSeedPhraseViewed.
QCoro::Task<std::optional<QString>> BlockchainWalletService::getMnemonic() {
  const auto loaded = co_await loadWithPhrase(QStringLiteral("Failed to decrypt mnemonic: "));
  if (!loaded) co_return std::nullopt;
  co_return loaded->second;
}

QCoro::Task<std::optional<wallet::Secp256k1Key>> BlockchainWalletService::getCredentials() {
  if (m_cachedKey) co_return std::optional<wallet::Secp256k1Key>(m_cachedKey);
  const auto watch = m_lifetime.watch();
  const int account = m_accountGeneration;
  const QString failureLine = QStringLiteral("Failed to get credentials: ");
  const auto loaded = co_await loadWithPhrase(failureLine);
  watch.ensureAlive();
  // After a switch of account the phrase just read belongs to the previous one, so its key is
  // neither cached nor handed out.
  if (!loaded || account != m_accountGeneration) co_return std::nullopt;
  try {
    const WipedText words{loaded->second.toStdString()};
    m_cachedKey = deriveWalletFromMnemonic(words.value);
    co_return std::optional<wallet::Secp256k1Key>(m_cachedKey);
  } catch (const std::exception& error) {
    walletServiceSay(failureLine + exceptionText(error));
    co_return std::nullopt;
  }
}

// Compares derived addresses, not phrases, so it needs no data key and decrypts nothing. An
// invalid phrase throws inside and counts as a mismatch.
QCoro::Task<bool> BlockchainWalletService::verifySeedPhrase(QString phrase) {
  const auto loaded = co_await loadWallet();
  if (!loaded) co_return false;
  try {
    const WipedText words{wallet::Bip39Mnemonic::normalise(phrase.toStdString())};
    const auto key = deriveWalletFromMnemonic(words.value);
    // The stored address carries checksum capitals, so both sides are compared in lower case.
    co_return QString::fromStdString(key.address().lowerHex()) == loaded->address.toLower();
  } catch (const std::exception&) {
    co_return false;
  }
}

// With a cloud backup already recorded the status becomes fully backed up, otherwise phrase
// viewed. Does nothing without a wallet, where markCloudBackedUp throws.
QCoro::Task<void> BlockchainWalletService::markSeedPhraseViewed() {
  const auto loaded = co_await loadWallet();
  if (!loaded) co_return;
  const bool hasCloudBackup = loaded->backupStatus == WalletBackupStatus::cloudBackedUp ||
                              loaded->backupStatus == WalletBackupStatus::fullyBackedUp;
  co_await saveWallet(loaded->copyWith(
      hasCloudBackup ? WalletBackupStatus::fullyBackedUp : WalletBackupStatus::seedPhraseViewed, std::nullopt, true));
}

QCoro::Task<std::optional<QString>> BlockchainWalletService::createCloudBackup(QString password) {
  const auto watch = m_lifetime.watch();
  const QString failureLine = QStringLiteral("Failed to create backup: ");
  const auto withPhrase = co_await loadWithPhrase(failureLine);
  watch.ensureAlive();
  if (!withPhrase) co_return std::nullopt;
  const auto& [record, phrase] = *withPhrase;
  const WalletBackupPayload payload{phrase, record.address, StoredWallet::formatTime(record.createdAt),
                                    StoredWallet::formatTime(m_clock.now()), WalletBackupFile::currentVersion};
  // The key derivation costs about a second: it runs on a worker, never on the window's thread.
  auto sealing = [payload, password]() -> std::pair<std::optional<QString>, QString> {
    // Failures are turned into text on the worker, so the pair holds either the backup or the
    // reason there is none.
    try {
      return {WalletBackupFile::seal(payload, password), QString()};
    } catch (const std::exception& error) {
      return {std::nullopt, exceptionText(error)};
    }
  };
  // The worker has its own copies and uses no member, so it can finish even if the service goes
  // away meanwhile; the watch is checked before the service is used again.
  const std::pair<std::optional<QString>, QString> sealed = co_await QtConcurrent::run(sealing);
  watch.ensureAlive();
  if (!sealed.first) walletServiceSay(failureLine + sealed.second);
  co_return sealed.first;
}

// Mirrors markSeedPhraseViewed: whichever of the two steps comes second moves the status to fully
// backed up.
QCoro::Task<void> BlockchainWalletService::markCloudBackedUp() {
  const auto watch = m_lifetime.watch();
  const auto loaded = co_await loadWallet();
  watch.ensureAlive();
  if (!loaded) throw std::runtime_error("no wallet to mark as backed up");
  co_await saveWallet(loaded->copyWith(
      loaded->seedPhraseViewed ? WalletBackupStatus::fullyBackedUp : WalletBackupStatus::cloudBackedUp, m_clock.now()));
}

QCoro::Task<bool> BlockchainWalletService::hasPin() {
  const auto hash = co_await m_store.read(QString::fromLatin1(pinHashKey));
  co_return hash.has_value();
}

QCoro::Task<std::optional<WalletBalanceInfo>> BlockchainWalletService::getBalance() {
  const auto watch = m_lifetime.watch();
  const auto address = co_await getAddress();
  watch.ensureAlive();
  if (!address) co_return std::nullopt;
  if (!m_chain) m_chain = std::make_shared<BrelmContractService>(m_chainConfig, m_clock);
  // A local share of the client: dispose may reset m_chain during one of the waits below, and the
  // reads still need the object.
  const std::shared_ptr<BrelmContractService> keep = m_chain;
  BrelmContractService& chain = *keep;
  const auto eth = co_await chain.getEthBalance(*address);
  watch.ensureAlive();
  const auto brelm = co_await chain.getBrelmBalance(*address);
  watch.ensureAlive();
  const auto price = co_await chain.getGasPrice();
  watch.ensureAlive();
  // At a gas price of 20 gwei the reserve is 100000 × 20 gwei = 0.002 ETH. A product beyond 256
  // bits gives none and counts as a failed read.
  const auto reserve = price ? price->checkedMul(gasReserve) : std::nullopt;
  if (!eth || !brelm || !reserve) {
    walletServiceSay(QStringLiteral("Failed to get balance: the chain did not answer every read"));
    co_return std::nullopt;
  }
  // The last field says whether the ether covers the reserve; a balance exactly equal to it does.
  co_return WalletBalanceInfo{*eth, *brelm, *eth >= *reserve};
}

// Creates a key only when none is stored. A malformed one throws instead of being replaced, since
// a new key could not open what was sealed under the old one.
QCoro::Task<wallet::Bytes> BlockchainWalletService::getOrCreateEncryptionKey() {
  const auto watch = m_lifetime.watch();
  const auto stored = co_await m_store.read(QString::fromLatin1(encryptionKeyKey));
  watch.ensureAlive();
  if (stored) {
    const auto key = wallet::base64Decode(stored->toStdString());
    if (!key || key->size() != 32) throw std::runtime_error("the stored data key is not 32 bytes of base64");
    co_return *key;
  }
  wallet::Bytes key = wallet::secureRandomBytes(32);
  // Stored before it is returned, so a failed write throws and nothing is encrypted under a key
  // that was not kept.
  co_await m_store.write(QString::fromLatin1(encryptionKeyKey), QString::fromStdString(wallet::base64Encode(key)));
  co_return key;
}

QCoro::Task<wallet::Bytes> BlockchainWalletService::readEncryptionKey() {
  const auto stored = co_await m_store.read(QString::fromLatin1(encryptionKeyKey));
  if (!stored) throw WalletDecryptionException(keyLostText);
  const auto key = wallet::base64Decode(stored->toStdString());
  if (!key || key->size() != 32) throw std::runtime_error("the stored data key is not 32 bytes of base64");
  co_return *key;
}

// The cache follows the write, so a failed write leaves the previous record cached. After a switch
// of account it returns without caching and without an error; storeNewWallet does its own check
// for that.
QCoro::Task<void> BlockchainWalletService::saveWallet(StoredWallet wallet) {
  const auto watch = m_lifetime.watch();
  const int account = m_accountGeneration;
  co_await m_store.write(QString::fromLatin1(walletKey), QString::fromStdString(wallet.toJson().dump()));
  watch.ensureAlive();
  if (account == m_accountGeneration) m_cachedWallet = wallet;
}

}  // namespace brelmx
