/*
 * Moves the onboarding sheet through named steps, with create and import sharing one path: start()
 * checks the keyring, run() asks whether a PIN exists, then create() or import() does the work.
 * Without a PIN the action waits in m_pending until pinSetupFinished() runs it again. After each
 * co_await the coroutines check their lifetime watch before they touch a member, since the sheet
 * may have closed meanwhile.
 */
#include "features/wallet/screens/onboarding_controller.h"

#include <QRegularExpression>
#include <exception>

#include "app_localizations.h"
#include "features/wallet/blockchain_wallet_provider.h"

namespace brelmx {

const QString OnboardingController::createFailedText = QStringLiteral("Failed to create wallet");
const QString OnboardingController::importFailedText = QStringLiteral("Invalid seed phrase. Please check and try again.");

OnboardingController::OnboardingController(BlockchainWalletProvider& wallet, Io io, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_io(std::move(io)) {}

// The phrase was in memory only for this sheet.
OnboardingController::~OnboardingController() {
  m_lifetime.end();
  m_mnemonic.fill(QChar(u'\0'));
  m_phrase.fill(QChar(u'\0'));
  // The split words are strings of their own, so wiping m_mnemonic does not reach them.
  for (QString& word : m_words) word.fill(QChar(u'\0'));
}

void OnboardingController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString OnboardingController::cloudNotice() const { return m_language.texts().cloudRestoreNotYetImplemented(); }

bool OnboardingController::keyringMissing() const { return !m_wallet.canKeepWallet(); }

void OnboardingController::setPhrase(const QString& text) {
  if (text == m_phrase) return;
  m_phrase = text;
  emit changed();
}

// Only the number of words is judged here. Trimming comes first because a blank at either end
// would add an empty part: twelve words and a trailing newline would count as 13. Empty text
// splits into one empty part and is refused.
bool OnboardingController::canImportPhrase(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const qsizetype words = text.trimmed().split(blanks).size();
  return words == 12 || words == 24;
}

void OnboardingController::go(const QString& step) {
  m_step = step;
  m_error.clear();
  emit changed();
}

void OnboardingController::toggleAcknowledged() {
  m_acknowledged = !m_acknowledged;
  emit changed();
}

void OnboardingController::createWallet() {
  if (m_acknowledged) start(Pending::create);
}

void OnboardingController::importWallet() {
  if (canImport()) start(Pending::import);
}

void OnboardingController::start(Pending action) {
  if (m_loading) return;
  // Asked before m_loading is set, so this exit has nothing to undo.
  if (keyringMissing()) {
    m_error = m_language.texts().walletNeedsKeyring();
    emit changed();
    return;
  }
  m_loading = true;
  m_error.clear();
  emit changed();
  run(action);
}

// Without a PIN nothing could guard the phrase, so the PIN comes first.
QCoro::Task<void> OnboardingController::run(Pending action) {
  const auto watch = m_lifetime.watch();
  bool pin = false;
  try {
    pin = co_await m_wallet.hasPin();
  } catch (const std::exception&) {
    if (!watch.alive()) co_return;
    fail(action == Pending::create ? createFailedText : importFailedText);
    co_return;
  }
  if (!watch.alive()) co_return;
  if (!pin) {
    // Stored before the signal, as a directly connected slot may answer at once. m_loading stays
    // true during the PIN set-up, so start() turns away a second action.
    m_pending = action;
    emit pinSetupRequested();
    co_return;
  }
  if (action == Pending::create) co_await create();
  else co_await import();
}

void OnboardingController::pinSetupFinished(bool stored) {
  // Taken and reset in one step: a repeated call finds none and returns. run() then asks hasPin()
  // afresh.
  const Pending action = std::exchange(m_pending, Pending::none);
  if (action == Pending::none) return;
  if (!stored) {
    m_loading = false;
    emit changed();
    return;
  }
  run(action);
}

QCoro::Task<void> OnboardingController::create() {
  const auto watch = m_lifetime.watch();
  const auto created = co_await m_wallet.generateWallet();
  if (!watch.alive()) co_return;
  if (!created) {
    fail(createFailedText);
    co_return;
  }
  // The PIN was set or given for this creation a moment ago: the new phrase shows without it.
  const auto mnemonic = co_await m_wallet.takeCreatedSeedPhrase();
  if (!watch.alive()) co_return;
  if (mnemonic) {
    m_mnemonic = *mnemonic;
    m_words = m_mnemonic.split(QLatin1Char(' '));
  }
  m_loading = false;
  go(QStringLiteral("showSeedPhrase"));
}

QCoro::Task<void> OnboardingController::import() {
  const auto watch = m_lifetime.watch();
  const auto restored = co_await m_wallet.recoverFromSeedPhrase(m_phrase.trimmed().toLower());
  if (!watch.alive()) co_return;
  if (!restored) {
    fail(importFailedText);
    co_return;
  }
  m_loading = false;
  showSuccess();
}

// The provider's own text goes before the fallback. Its two known texts are replaced by their
// translations, and any other is shown as it came.
void OnboardingController::fail(const QString& fallback) {
  m_loading = false;
  const QString provided = m_wallet.error();
  if (provided == BlockchainWalletProvider::walletExistsText) {
    m_error = m_language.texts().walletAlreadyExists();
  } else if (provided == BlockchainWalletProvider::noKeyringText) {
    m_error = m_language.texts().walletNeedsKeyring();
  } else {
    m_error = provided.isEmpty() ? fallback : provided;
  }
  emit changed();
}

bool OnboardingController::paste() {
  // Calling an empty std::function would throw, so an unset clipboard reader counts as an empty
  // clipboard.
  const QString text = m_io.clipboardText ? m_io.clipboardText().trimmed() : QString();
  if (text.isEmpty()) return false;
  setPhrase(text);
  return true;
}

bool OnboardingController::copyPhrase() {
  // Only create() fills m_mnemonic, so a phrase typed for import is not copied from here.
  if (m_mnemonic.isEmpty()) return false;
  m_io.copySecret(m_mnemonic);
  return true;
}

void OnboardingController::writtenDown() { showSuccess(); }

void OnboardingController::showSuccess() {
  // Read before go(), whose changed signal makes the bindings fetch the address.
  m_address = m_wallet.address();
  go(QStringLiteral("success"));
}

void OnboardingController::done() { emit finished(true); }

}  // namespace brelmx
