/*
 * Keeps the wallet's ready, lock, PIN and settings state for the screens and runs the confirmation
 * that guarded operations wait for. authorize waits for the start-up, looks for a stored PIN, then
 * emits confirmationRequested and sleeps until verifyPin or cancelConfirmation reaches
 * finishConfirmation. State changes are announced through the one signal changed, which the
 * service's lock listener also emits. The watches taken on m_lifetime let a coroutine resumed
 * after the object's end stop at ensureAlive before it touches members.
 */
#include "features/wallet/security/wallet_security_provider.h"

#include <QCoroSignal>

#include "core/utils/console.h"

namespace brelmx {

const QString WalletSecurityProvider::setupFailedText = QStringLiteral("Failed to set up PIN. Please try again.");
const QString WalletSecurityProvider::noPinText = QStringLiteral("Set a wallet PIN first");

namespace {

void securityProviderSay(const QString& line) { printConsoleLine(QStringLiteral("WalletSecurityProvider: ") + line); }

// Starts a task the caller does not wait for; its failures are logged.
void detach(QCoro::Task<void> task, const char* what) {
  // The lambda has no captures: parameters move into the coroutine frame, while captures would die
  // with the lambda at the end of this statement. name stays a bare pointer, so pass a literal.
  [](QCoro::Task<void> t, const char* name) -> QCoro::Task<void> {
    try {
      co_await std::move(t);
    } catch (const std::exception& error) {
      securityProviderSay(QString::fromLatin1(name) + QStringLiteral(" failed: ") +
                          QString::fromStdString(error.what()));
    } catch (const OwnerGone&) {
    }
  }(std::move(task), what);
}

}  // namespace

WalletSecurityProvider::WalletSecurityProvider(std::unique_ptr<WalletSecurityService> service, QObject* parent)
    : QObject(parent), m_service(std::move(service)) {
  // A QCoro task starts at once, so the lock listener is already registered when the constructor
  // returns; only the store reads finish later.
  detach(init(), "Start-up");
}

WalletSecurityProvider::~WalletSecurityProvider() {
  m_lifetime.end();
  // The listener captures this, so it has to leave the service before this object goes.
  m_service->removeLockListener(m_lockListener);
  m_service->dispose();
}

QCoro::Task<void> WalletSecurityProvider::init() {
  m_biometricAvailable = m_service->isBiometricAvailable();
  m_lockListener = m_service->addLockListener([this] { emit changed(); });
  co_await readAccountState();
}

void WalletSecurityProvider::reloadForAccount() {
  // Refuse the pending request first, while its reason and serial still belong to the old account.
  finishConfirmation(false);
  m_lifetime.renew();
  m_service->forgetAccount();
  m_ready = m_pinSet = false;
  m_error.reset();
  emit changed();
  detach(readAccountState(), "Reading the account's wallet settings");
}

QCoro::Task<void> WalletSecurityProvider::readAccountState() {
  const auto watch = m_lifetime.watch();
  co_await m_service->initialize();
  watch.ensureAlive();
  try {
    m_pinSet = co_await m_service->hasPinSetup();
  } catch (const std::exception& error) {
    // A failed check leaves m_pinSet as it was and still goes on to m_ready, otherwise started()
    // would wait for ever.
    securityProviderSay(QStringLiteral("PIN check failed: ") + QString::fromStdString(error.what()));
  }
  watch.ensureAlive();
  m_ready = true;
  emit changed();
}

QCoro::Task<void> WalletSecurityProvider::started() {
  const auto watch = m_lifetime.watch();
  // changed fires for many reasons, so each wake-up tests m_ready again. After reloadForAccount it
  // is false once more and callers wait for the new account.
  while (!m_ready) {
    co_await qCoro(this, &WalletSecurityProvider::changed);
    watch.ensureAlive();
  }
}

QCoro::Task<void> WalletSecurityProvider::updateSettings(WalletSecuritySettings settings) {
  const auto watch = m_lifetime.watch();
  co_await m_service->saveSettings(settings);
  watch.ensureAlive();
  emit changed();
}

template <typename T>
void WalletSecurityProvider::applySetting(T WalletSecuritySettings::*field, T value) {
  // Works on a copy of the current settings. The service replaces its own before the write
  // suspends, so a second change made straight afterwards builds on the first.
  auto next = settings();
  next.*field = value;
  detach(updateSettings(next), "Saving the settings");
}

void WalletSecurityProvider::setBiometricEnabled(bool on) { applySetting(&WalletSecuritySettings::biometricEnabled, on); }

void WalletSecurityProvider::setAutoLockTimeout(int minutes) { applySetting(&WalletSecuritySettings::autoLockTimeoutMinutes, minutes); }

void WalletSecurityProvider::setRequireAuthForClaims(bool on) { applySetting(&WalletSecuritySettings::requireAuthForClaims, on); }

void WalletSecurityProvider::setRequireAuthForSeedPhrase(bool on) {
  applySetting(&WalletSecuritySettings::requireAuthForSeedPhrase, on);
}

QCoro::Task<bool> WalletSecurityProvider::setupPin(QString pin) {
  const auto watch = m_lifetime.watch();
  m_error.reset();
  emit changed();
  bool ok = false;
  try {
    ok = co_await m_service->setupPin(pin);
    watch.ensureAlive();
    // The service logs its own errors and returns false, so a malformed PIN and a failed write
    // both show this text.
    if (!ok) m_error = setupFailedText;
  } catch (const std::exception& error) {
    m_error = QString::fromStdString(error.what());
  }
  if (ok) m_pinSet = true;
  emit changed();
  co_return ok;
}

QCoro::Task<AuthResult> WalletSecurityProvider::verifyPin(QString pin) {
  const auto watch = m_lifetime.watch();
  AuthResult result = AuthResult::failed;
  try {
    result = co_await m_service->verifyPin(pin);
  } catch (const std::exception& error) {
    watch.ensureAlive();
    m_error = QString::fromStdString(error.what());
  }
  watch.ensureAlive();
  if (result == AuthResult::success) {
    // Unlock before the confirmation ends, so the waiting operation resumes with the wallet
    // already open.
    m_service->unlock();
    finishConfirmation(true);
  }
  emit changed();
  co_return result;
}

QCoro::Task<AuthResult> WalletSecurityProvider::authenticateWithBiometric(QString reason) {
  const auto watch = m_lifetime.watch();
  m_error.reset();
  emit changed();
  AuthResult result = AuthResult::failed;
  try {
    result = co_await m_service->authenticateWithBiometric(reason);
    watch.ensureAlive();
    if (result == AuthResult::success) m_service->unlock();
  } catch (const std::exception& error) {
    m_error = QString::fromStdString(error.what());
  }
  emit changed();
  co_return result;
}

void WalletSecurityProvider::cancelConfirmation() { finishConfirmation(false); }

void WalletSecurityProvider::finishConfirmation(bool confirmed) {
  // Nothing pending makes this a no-op, so verifyPin also serves a plain unlock.
  if (!m_pendingReason) return;
  // The reason is cleared and the outcome stored before the signals, because a coroutine woken by
  // them reads both.
  m_pendingReason.reset();
  m_finishedSerial = m_requestSerial;
  m_finishedConfirmed = confirmed;
  emit changed();
  emit confirmationFinished(confirmed);
}

QCoro::Task<bool> WalletSecurityProvider::hasPin() {
  const auto watch = m_lifetime.watch();
  // Asks the store again instead of relying on m_pinSet; a failing read passes to the caller, so
  // authorize grants nothing.
  const bool set = co_await m_service->hasPinSetup();
  watch.ensureAlive();
  m_pinSet = set;
  co_return set;
}

QCoro::Task<bool> WalletSecurityProvider::authorize(QString reason, Purpose purpose) {
  const auto watch = m_lifetime.watch();
  co_await started();
  watch.ensureAlive();
  // A claim may go without the PIN only while the user chose so and the wallet is unlocked.
  if (purpose == Purpose::claim && !settings().requireAuthForClaims && !isLocked()) co_return true;
  const bool pin = co_await hasPin();
  watch.ensureAlive();
  if (!pin) {
    m_error = noPinText;
    emit changed();
    co_return false;
  }
  // One confirmation at a time: a second request waits for the first to end.
  while (m_pendingReason) {
    // Several requests may wake on the same signal. The loop lets one take the free place and
    // sends the others back to waiting.
    co_await qCoro(this, &WalletSecurityProvider::confirmationFinished);
    watch.ensureAlive();
  }
  m_pendingReason = reason;
  // The first request gets serial 1 while m_finishedSerial is 0. finishConfirmation copies the 1
  // across, and if that happens inside the emit below, the loop is skipped instead of waiting for
  // a signal already sent.
  const int serial = ++m_requestSerial;
  emit changed();
  emit confirmationRequested(reason);
  while (m_finishedSerial != serial) {
    co_await qCoro(this, &WalletSecurityProvider::confirmationFinished);
    watch.ensureAlive();
  }
  co_return m_finishedConfirmed;
}

}  // namespace brelmx
