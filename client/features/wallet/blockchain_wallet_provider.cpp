/*
 * Holds the wallet, balance and last error the screens show, and runs the wallet operations as
 * coroutines over the service. Creating or recovering a wallet first passes mayStoreWallet and
 * requirePin; viewing the phrase, signing and backing up first pass authenticate. Coroutines that
 * touch members after a wait check a watch taken from m_lifetime beforehand, since the provider
 * may have been destroyed or switched to another account meanwhile. When an operation changes the
 * stored wallet, m_wallet is loaded again from the service and changed is emitted.
 */
#include "features/wallet/blockchain_wallet_provider.h"

#include "core/utils/console.h"
#include "core/utils/value_text.h"
#include "features/wallet/wallet_errors.h"

namespace brelmx {

const QString BlockchainWalletProvider::noPinText = QStringLiteral("Set a wallet PIN first");
const QString BlockchainWalletProvider::noKeyringText =
    QStringLiteral("No keyring is running: a wallet would be lost when the app closes");
const QString BlockchainWalletProvider::walletExistsText = QStringLiteral("A wallet is already set up on this device");

namespace {

void walletProviderSay(const QString& line) { printConsoleLine(QStringLiteral("BlockchainWalletProvider: ") + line); }

}  // namespace

BlockchainWalletProvider::BlockchainWalletProvider(BlockchainWalletService& service, WalletGate& gate, QObject* parent)
    : QObject(parent), m_service(service), m_gate(gate) {}

BlockchainWalletProvider::~BlockchainWalletProvider() {
  // The lifetime ends before the service is disposed, so a coroutine that resumes because of the
  // disposal already finds its watch over.
  m_lifetime.end();
  m_service.dispose();
}

// Only the cloud and full statuses count; any other status, or no wallet, is not backed up.
bool BlockchainWalletProvider::isBackedUp() const {
  return m_wallet && (m_wallet->backupStatus == WalletBackupStatus::cloudBackedUp ||
                      m_wallet->backupStatus == WalletBackupStatus::fullyBackedUp);
}

BackupPromptLevel BlockchainWalletProvider::promptLevelFor(bool backedUp,
                                                           const std::optional<WalletBalanceInfo>& balance) {
  if (backedUp) return BackupPromptLevel::none;
  // An unknown balance counts as zero, so no prompt appears before the balance has loaded.
  const wallet::Uint256 units = balance ? balance->brelmBalanceWei : wallet::Uint256();
  // Turns whole tokens into the balance's smallest units, so the comparisons are exact integer
  // ones. The dereferences rely on these small products fitting 256 bits.
  const auto tokens = [](std::uint64_t n) { return *wallet::Uint256(n).checkedMul(*wallet::Uint256::parseUnits("1")); };
  // Tested from the highest level down, as the first match wins: 60 tokens fail the 100 test and
  // give strong, 10 give soft and 9 give none.
  if (units >= tokens(100)) return BackupPromptLevel::required;
  if (units >= tokens(50)) return BackupPromptLevel::strong;
  if (units >= tokens(10)) return BackupPromptLevel::soft;
  return BackupPromptLevel::none;
}

void BlockchainWalletProvider::setError(std::optional<QString> text) {
  m_error = std::move(text);
  emit changed();
}

QCoro::Task<void> BlockchainWalletProvider::initialize() {
  if (m_initialized) co_return;
  const auto watch = m_lifetime.watch();
  emit changed();
  try {
    const bool exists = co_await m_service.hasWallet();
    watch.ensureAlive();
    if (exists) {
      m_wallet = co_await m_service.loadWallet();
      watch.ensureAlive();
      walletProviderSay(QStringLiteral("Wallet loaded: ") + address());
      // Not awaited, so a slow balance request does not hold back the wallet.
      loadBalanceInBackground();
    }
  } catch (const WalletDecryptionException&) {
    // Handlers are tried in order, so the general one must stay last or it could hide these more
    // precise messages.
    m_error = QStringLiteral("Wallet encryption key was lost. Recovery from seed phrase required.");
  } catch (const WalletCorruptedException& error) {
    m_error = exceptionText(error);
  } catch (const std::exception&) {
    m_error = QStringLiteral("Failed to initialize wallet");
  }
  // Set after a failure too, so a later call returns at once and the error stays; reloadForAccount
  // clears the flag to allow another attempt.
  m_initialized = true;
  emit changed();
}

void BlockchainWalletProvider::reloadForAccount() {
  // Renewed before the fields are cleared, so that work begun for the former account does not fill
  // them again when it resumes.
  m_lifetime.renew();
  m_wallet.reset();
  m_balance.reset();
  m_error.reset();
  m_initialized = false;
  emit changed();
  // Started without waiting. The flag must already be false here, or initialize would return
  // without loading.
  initialize();
}

void BlockchainWalletProvider::loadBalanceInBackground() {
  // The provider is passed as a parameter, which the coroutine frame copies. A capture would live
  // in the temporary lambda and dangle after the first suspension.
  [](BlockchainWalletProvider* self) -> QCoro::Task<void> {
    const auto watch = self->m_lifetime.watch();
    try {
      auto balance = co_await self->m_service.getBalance();
      if (!watch.alive()) co_return;
      self->m_balance = balance;
      emit self->changed();
    } catch (const std::exception& error) {
      // A failure is only printed: nobody asked for this load, so m_error and the former balance
      // stay as they are.
      walletProviderSay(QStringLiteral("Background balance error: ") + exceptionText(error));
    }
  }(this);
}

// Unlike the background load, a failure here is shown through m_error, and the former balance is
// kept. Exceptions from the service end here, so callers may await this without a handler of their
// own.
QCoro::Task<void> BlockchainWalletProvider::loadBalance() {
  if (!m_wallet) co_return;
  const auto watch = m_lifetime.watch();
  emit changed();
  try {
    auto balance = co_await m_service.getBalance();
    watch.ensureAlive();
    m_balance = balance;
    if (m_balance)
      walletProviderSay(QStringLiteral("Balance loaded - ETH: ") + m_balance->ethFormatted() +
                        QStringLiteral(", BRELM: ") + m_balance->brelmFormatted());
  } catch (const std::exception&) {
    m_error = QStringLiteral("Failed to load balance");
  }
  emit changed();
}

QCoro::Task<bool> BlockchainWalletProvider::requirePin() {
  const bool pin = co_await m_gate.hasPin();
  co_return pin;
}

// True only when a keyring can keep the wallet and none is stored yet; otherwise the error text is
// already set. It asks the service and not m_wallet, which may be empty before loading.
QCoro::Task<bool> BlockchainWalletProvider::mayStoreWallet() {
  if (!canKeepWallet()) {
    setError(noKeyringText);
    co_return false;
  }
  const auto watch = m_lifetime.watch();
  const bool stored = co_await m_service.hasWallet();
  watch.ensureAlive();
  if (!stored) co_return true;
  // The stored wallet is the one every surface shows, even when this provider had not read it yet.
  if (!m_wallet) {
    m_wallet = co_await m_service.loadWallet();
    watch.ensureAlive();
  }
  // setError also emits changed, which publishes a wallet loaded just above.
  setError(walletExistsText);
  co_return false;
}

QCoro::Task<std::optional<QString>> BlockchainWalletProvider::generateWallet() {
  const auto watch = m_lifetime.watch();
  setError(std::nullopt);
  try {
    const bool allowed = co_await mayStoreWallet();
    watch.ensureAlive();
    if (!allowed) co_return std::nullopt;
    const bool pin = co_await requirePin();
    watch.ensureAlive();
    if (!pin) {
      setError(noPinText);
      co_return std::nullopt;
    }
    const QString created = co_await m_service.generateWallet();
    watch.ensureAlive();
    m_wallet = co_await m_service.loadWallet();
    watch.ensureAlive();
    // Remembers the address, not the phrase, so that takeCreatedSeedPhrase can show the phrase
    // once without asking for authentication again.
    m_createdUnshown = created;
    walletProviderSay(QStringLiteral("Wallet generated: ") + created);
    loadBalanceInBackground();
    emit changed();
    co_return created;
  } catch (const std::exception& error) {
    walletProviderSay(QStringLiteral("Generation error: ") + exceptionText(error));
  }
  // Reached only from the handler above, since each other path has returned.
  setError(QStringLiteral("Failed to generate wallet"));
  co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> BlockchainWalletProvider::recoverFromSeedPhrase(QString phrase) {
  const auto watch = m_lifetime.watch();
  setError(std::nullopt);
  QString failure;
  try {
    const bool allowed = co_await mayStoreWallet();
    watch.ensureAlive();
    if (!allowed) co_return std::nullopt;
    const bool pin = co_await requirePin();
    watch.ensureAlive();
    if (!pin) {
      setError(noPinText);
      co_return std::nullopt;
    }
    const QString restored = co_await m_service.recoverFromMnemonic(phrase);
    watch.ensureAlive();
    m_wallet = co_await m_service.loadWallet();
    watch.ensureAlive();
    walletProviderSay(QStringLiteral("Wallet recovered: ") + restored);
    // Awaited here, unlike after generation, so the balance attempt is over when the address is
    // returned. If it fails, the recovery still succeeds, though m_error holds the balance
    // message.
    co_await loadBalance();
    watch.ensureAlive();
    emit changed();
    co_return restored;
  } catch (const std::exception& error) {
    failure = exceptionText(error);
  }
  walletProviderSay(QStringLiteral("Recovery error: ") + failure);
  // The choice rests on the exception text containing "Invalid" with a capital I. Rewording that
  // text in the service would turn a mistyped phrase into the general message.
  setError(failure.contains(QLatin1String("Invalid"))
               ? QStringLiteral("Invalid seed phrase. Please check and try again.")
               : QStringLiteral("Failed to recover wallet"));
  co_return std::nullopt;
}

// An exception from the gate counts as a refusal, so callers see only true or false, and false
// comes with the refusal text already in m_error.
QCoro::Task<bool> BlockchainWalletProvider::authenticate(QString reason, WalletGate::Purpose purpose, QString refusal) {
  const auto watch = m_lifetime.watch();
  bool allowed = false;
  try {
    allowed = co_await m_gate.authorize(reason, purpose);
  } catch (const std::exception& error) {
    walletProviderSay(QStringLiteral("Biometric auth error: ") + exceptionText(error));
  }
  // Placed after the try so that it covers both the answer and the failure before setError touches
  // the object.
  watch.ensureAlive();
  if (!allowed) setError(refusal);
  co_return allowed;
}

QCoro::Task<std::optional<QString>> BlockchainWalletProvider::getSeedPhrase() {
  if (!m_wallet) co_return std::nullopt;
  const auto watch = m_lifetime.watch();
  const bool allowed = co_await authenticate(QStringLiteral("Authenticate to view your recovery phrase"),
                                             WalletGate::Purpose::seedPhrase,
                                             QStringLiteral("Authentication required to view seed phrase"));
  watch.ensureAlive();
  if (!allowed) co_return std::nullopt;
  std::optional<QString> phrase = co_await readSeedPhrase();
  co_return phrase;
}

QCoro::Task<std::optional<QString>> BlockchainWalletProvider::takeCreatedSeedPhrase() {
  // Cleared before anything is checked, so the ungated view works at most once for each created
  // wallet; later views have to go through getSeedPhrase.
  const std::optional<QString> created = std::exchange(m_createdUnshown, std::nullopt);
  // The address must match the current wallet, so a mark left from one account does not reveal
  // another account's phrase.
  if (!m_wallet || !created || *created != m_wallet->address) co_return std::nullopt;
  std::optional<QString> phrase = co_await readSeedPhrase();
  co_return phrase;
}

// Does no authentication itself: callers decide whether the phrase may be shown. A missing phrase
// is returned as none without an error text, while an exception sets one.
QCoro::Task<std::optional<QString>> BlockchainWalletProvider::readSeedPhrase() {
  const auto watch = m_lifetime.watch();
  try {
    auto phrase = co_await m_service.getMnemonic();
    watch.ensureAlive();
    if (phrase) {
      co_await m_service.markSeedPhraseViewed();
      watch.ensureAlive();
      // Marking the phrase as viewed changes the stored wallet, so it is loaded again before
      // changed is emitted.
      m_wallet = co_await m_service.loadWallet();
      watch.ensureAlive();
      emit changed();
    }
    m_gate.released();
    co_return phrase;
  } catch (const std::exception&) {
  }
  setError(QStringLiteral("Failed to retrieve seed phrase"));
  co_return std::nullopt;
}

QCoro::Task<std::optional<wallet::Secp256k1Key>> BlockchainWalletProvider::getCredentialsForSigning() {
  if (!m_wallet) co_return std::nullopt;
  const auto watch = m_lifetime.watch();
  const bool allowed =
      co_await authenticate(QStringLiteral("Authenticate to sign transaction"), WalletGate::Purpose::signing,
                            QStringLiteral("Authentication required to sign transaction"));
  watch.ensureAlive();
  if (!allowed) co_return std::nullopt;
  // Not inside a try: an exception from the service goes on to the caller, and m_error stays
  // unset. The key is handed over and not kept in a member.
  auto key = co_await m_service.getCredentials();
  watch.ensureAlive();
  m_gate.released();
  co_return key;
}

QCoro::Task<std::optional<QString>> BlockchainWalletProvider::createCloudBackup(QString password) {
  if (!m_wallet) co_return std::nullopt;
  const auto watch = m_lifetime.watch();
  const bool allowed =
      co_await authenticate(QStringLiteral("Authenticate to create wallet backup"), WalletGate::Purpose::backup,
                            QStringLiteral("Authentication required for backup"));
  watch.ensureAlive();
  if (!allowed) co_return std::nullopt;
  // Cleared only after authentication, so a refusal message set by authenticate survives the early
  // return above.
  setError(std::nullopt);
  try {
    auto backup = co_await m_service.createCloudBackup(password);
    watch.ensureAlive();
    if (backup) walletProviderSay(QStringLiteral("Cloud backup created"));
    m_gate.released();
    emit changed();
    // An empty result is passed on without an error text. The wallet is not marked as backed up by
    // this method; recordCloudBackup does that as a separate step.
    co_return backup;
  } catch (const std::exception& error) {
    walletProviderSay(QStringLiteral("Backup error: ") + exceptionText(error));
  }
  setError(QStringLiteral("Failed to create backup"));
  co_return std::nullopt;
}

QCoro::Task<bool> BlockchainWalletProvider::recordCloudBackup() {
  if (!m_wallet) co_return false;
  const auto watch = m_lifetime.watch();
  try {
    co_await m_service.markCloudBackedUp();
    watch.ensureAlive();
    // Loaded again so that isBackedUp answers from the status just stored.
    m_wallet = co_await m_service.loadWallet();
    watch.ensureAlive();
    emit changed();
    co_return true;
  } catch (const std::exception& error) {
    walletProviderSay(QStringLiteral("Backup error: ") + exceptionText(error));
  }
  setError(QStringLiteral("Failed to create backup"));
  co_return false;
}

// Needs no authentication, as the caller supplies the phrase and learns only whether it matches. A
// mismatch is returned as false and leaves m_error alone.
QCoro::Task<bool> BlockchainWalletProvider::verifySeedPhrase(QString phrase) {
  const bool ok = co_await m_service.verifySeedPhrase(phrase);
  co_return ok;
}

QCoro::Task<bool> BlockchainWalletProvider::hasPin() {
  const bool pin = co_await m_service.hasPin();
  co_return pin;
}

}  // namespace brelmx
