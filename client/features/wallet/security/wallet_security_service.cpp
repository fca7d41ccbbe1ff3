/*
 * Stores and checks the wallet PIN, counts wrong attempts towards a timed lockout, and locks the
 * wallet after a set time. verifyPin consults the lockout, checks the hash on a worker thread,
 * then either raises the stored count or clears it; it does not unlock, which the caller does
 * through unlock. Attempt count and lockout end live in the store and so outlast a restart, while
 * m_locked and m_lastActivity live only in memory. Lock changes reach the outside through the lock
 * listeners.
 */
#include "features/wallet/security/wallet_security_service.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include "core/security/secret_store.h"
#include "core/utils/console.h"
#include "features/wallet/records/stored_wallet.h"

namespace brelmx {

namespace {

void securityServiceSay(const QString& line) { printConsoleLine(QStringLiteral("WalletSecurityService: ") + line); }

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// The store and the clock are held by reference and must outlive the service.
WalletSecurityService::WalletSecurityService(SecretStore& store, Clock& clock, WalletPinHash::Cost pinCost)
    : m_store(store), m_clock(clock), m_pinCost(pinCost) {}

WalletSecurityService::~WalletSecurityService() { m_lifetime.end(); }

QCoro::Task<void> WalletSecurityService::initialize() {
  const auto watch = m_lifetime.watch();
  // Remembers which account the reads are for. If it is 3 here and forgetAccount makes it 4 during
  // a read, the result belongs to the old account and is dropped.
  const int account = m_accountGeneration;
  try {
    const auto text = co_await m_store.read(key(settingsKey));
    watch.ensureAlive();
    if (account != m_accountGeneration) co_return;
    if (text) {
      const auto json = nlohmann::ordered_json::parse(text->toStdString());
      m_settings = WalletSecuritySettings::fromJson(json);
    }
  } catch (const std::exception& error) {
    // Unreadable settings do not stop the start-up: the values in force stay and the lockout check
    // still runs.
    securityServiceSay(QStringLiteral("Failed to load settings: ") + QString::fromStdString(error.what()));
  }
  const bool lockedOut = co_await isLockedOut();
  watch.ensureAlive();
  // The lockout check suspended too, so the account may have changed again since the first test.
  if (account != m_accountGeneration) co_return;
  if (lockedOut) {
    m_locked = true;
    notifyLockListeners();
  }
  // Without a starting time checkAutoLock would do nothing until the next unlock.
  m_lastActivity = m_clock.now();
  startAutoLockTimer();
}

void WalletSecurityService::forgetAccount() {
  // Raise the generation first, so a running initialize gives up. lock comes last, so its
  // listeners already read the default settings.
  ++m_accountGeneration;
  m_autoLockTimer.reset();
  m_settings = WalletSecuritySettings();
  m_lastActivity.reset();
  lock();
}

QCoro::Task<void> WalletSecurityService::saveSettings(WalletSecuritySettings settings) {
  const auto watch = m_lifetime.watch();
  m_settings = settings;
  co_await m_store.write(key(settingsKey), QString::fromStdString(settings.toJson().dump()));
  watch.ensureAlive();
  // The time-out may have changed, so the timer is rebuilt, or dropped for 0 and -1.
  startAutoLockTimer();
}

QCoro::Task<bool> WalletSecurityService::setupPin(QString pin) {
  const auto watch = m_lifetime.watch();
  if (!WalletPinHash::isValidPin(pin)) co_return false;
  try {
    const WalletPinHash::Cost cost = m_pinCost;
    // Hashing runs on the thread pool to keep the calling thread free. The lambda holds copies
    // only, so it does not depend on this object still existing.
    auto hashing = [pin, cost] { return WalletPinHash::hash(pin, cost); };
    const std::optional<std::string> hash = co_await QtConcurrent::run(hashing);
    watch.ensureAlive();
    if (!hash) throw std::runtime_error("the PIN could not be hashed");
    co_await m_store.write(key(pinHashKey), QString::fromStdString(*hash));
    watch.ensureAlive();
    // Copied after the hashing, not before, so settings changed in the meantime are kept.
    WalletSecuritySettings next = m_settings;
    next.pinEnabled = true;
    co_await saveSettings(next);
    watch.ensureAlive();
  } catch (const std::exception& error) {
    securityServiceSay(QStringLiteral("PIN setup failed: ") + QString::fromStdString(error.what()));
    co_return false;
  }
  securityServiceSay(QStringLiteral("PIN setup complete"));
  co_return true;
}

QCoro::Task<bool> WalletSecurityService::hasPinSetup() {
  const auto hash = co_await m_store.read(key(pinHashKey));
  // The stored hash decides, not the pinEnabled setting; an empty entry counts as no PIN.
  co_return hash && !hash->isEmpty();
}

QCoro::Task<AuthResult> WalletSecurityService::verifyPin(QString pin) {
  const auto watch = m_lifetime.watch();
  const bool lockedOut = co_await isLockedOut();
  watch.ensureAlive();
  // Comes before the hash check, so during a lockout even the right PIN is turned down and no
  // attempt is counted.
  if (lockedOut) co_return AuthResult::lockedOut;
  const auto stored = co_await m_store.read(key(pinHashKey));
  watch.ensureAlive();
  if (!stored || stored->isEmpty()) co_return AuthResult::failed;
  const std::string storedHash = stored->toStdString();
  auto checking = [storedHash, pin] { return WalletPinHash::check(storedHash, pin); };
  const WalletPinHash::Verdict verdict = co_await QtConcurrent::run(checking);
  watch.ensureAlive();
  // A check that could not run is no wrong PIN: the attempt is not counted.
  if (verdict == WalletPinHash::Verdict::unchecked) throw std::runtime_error("the PIN could not be checked (out of memory?)");
  if (verdict == WalletPinHash::Verdict::mismatch) {
    co_await incrementFailedAttempts();
    // cancelled stands for a wrong PIN, failed for no stored PIN. The fifth wrong PIN still
    // returns cancelled; the next call returns lockedOut.
    co_return AuthResult::cancelled;
  }
  co_await resetFailedAttempts();
  watch.ensureAlive();
  m_lastActivity = m_clock.now();
  co_return AuthResult::success;
}

QCoro::Task<AuthResult> WalletSecurityService::authenticateWithBiometric(QString) {
  const bool lockedOut = co_await isLockedOut();
  co_return lockedOut ? AuthResult::lockedOut : AuthResult::biometricUnavailable;
}

QCoro::Task<int> WalletSecurityService::getFailedAttempts() {
  try {
    const auto text = co_await m_store.read(key(failedAttemptsKey));
    bool ok = false;
    const int count = text ? text->toInt(&ok) : 0;
    // ok starts false, so an absent entry gives 0, as does a text that is not a number.
    co_return ok ? count : 0;
  } catch (const std::exception&) {
    co_return 0;
  }
}

QCoro::Task<void> WalletSecurityService::incrementFailedAttempts() {
  const auto watch = m_lifetime.watch();
  const int count = (co_await getFailedAttempts()) + 1;
  watch.ensureAlive();
  co_await m_store.write(key(failedAttemptsKey), QString::number(count));
  watch.ensureAlive();
  // With 4 stored, this attempt makes 5 and starts the lockout: at 10:00:00 the end is written as
  // 10:05:00. The text must stay readable as ISODateWithMs, which isLockedOut parses.
  if (count >= maxFailedAttempts) {
    const QString until = StoredWallet::formatTime(m_clock.now().addSecs(lockoutDuration.count()));
    co_await m_store.write(key(lockoutUntilKey), until);
    securityServiceSay(QStringLiteral("Locked out until ") + until);
  }
}

QCoro::Task<void> WalletSecurityService::resetFailedAttempts() {
  const auto watch = m_lifetime.watch();
  // Both entries go together. A count left at 5 would let the first wrong PIN after a lockout
  // start another.
  co_await m_store.remove(key(failedAttemptsKey));
  watch.ensureAlive();
  co_await m_store.remove(key(lockoutUntilKey));
}

QCoro::Task<bool> WalletSecurityService::isLockedOut() {
  const auto watch = m_lifetime.watch();
  std::optional<QString> text;
  try {
    text = co_await m_store.read(key(lockoutUntilKey));
  } catch (const std::exception&) {
    co_return false;
  }
  watch.ensureAlive();
  if (!text) co_return false;
  const QDateTime until = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (!until.isValid()) co_return false;
  // The end itself still counts as locked: an end of 10:05:00 holds at 10:05:00.000 and is over a
  // millisecond later. The expired entries are then cleared, so counting restarts at 0.
  if (m_clock.now() > until) {
    co_await resetFailedAttempts();
    co_return false;
  }
  co_return true;
}

QCoro::Task<std::optional<std::chrono::seconds>> WalletSecurityService::getRemainingLockoutDuration() {
  try {
    const auto text = co_await m_store.read(key(lockoutUntilKey));
    const QDateTime until = text ? QDateTime::fromString(*text, Qt::ISODateWithMs) : QDateTime();
    const qint64 left = until.isValid() ? m_clock.now().secsTo(until) : -1;
    // 0 seconds left is still a lockout, matching isLockedOut; only a negative rest gives none.
    if (left < 0) co_return std::nullopt;
    co_return std::chrono::seconds(left);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

void WalletSecurityService::lock() {
  // Set before the listeners run, since they may ask isLocked. They are called even if the wallet
  // was locked already.
  m_locked = true;
  notifyLockListeners();
  securityServiceSay(QStringLiteral("Wallet locked"));
}

void WalletSecurityService::unlock() {
  m_locked = false;
  // Restarts the auto-lock period; with an old time the next check could lock the wallet again at
  // once.
  m_lastActivity = m_clock.now();
  notifyLockListeners();
  securityServiceSay(QStringLiteral("Wallet unlocked"));
}

void WalletSecurityService::sensitiveOperationDone() {
  if (m_settings.autoLockTimeoutMinutes == 0 && !m_locked) lock();
}

void WalletSecurityService::startAutoLockTimer() {
  // Dropping the old timer first means that a change to 0 or -1 leaves none running.
  m_autoLockTimer.reset();
  if (m_settings.autoLockTimeoutMinutes <= 0) return;
  m_autoLockTimer = m_clock.createTimer();
  QObject::connect(m_autoLockTimer.get(), &ClockTimer::timeout, [this] { checkAutoLock(); });
  m_autoLockTimer->start(autoLockCheckInterval);
}

void WalletSecurityService::checkAutoLock() {
  if (m_locked || !m_lastActivity) return;
  // With 5 minutes the limit is 300 seconds: 299 keeps the wallet open, 300 locks it. The time
  // counts from the last initialize, successful verifyPin or unlock.
  if (m_lastActivity->secsTo(m_clock.now()) >= qint64{m_settings.autoLockTimeoutMinutes} * 60) lock();
}

int WalletSecurityService::addLockListener(LockListener listener) {
  m_lockListeners.emplace_back(m_nextListenerId, std::move(listener));
  // Ids start at 1, so 0 can stand for no listener in a caller's field.
  return m_nextListenerId++;
}

void WalletSecurityService::removeLockListener(int id) {
  std::erase_if(m_lockListeners, [id](const auto& entry) { return entry.first == id; });
}

void WalletSecurityService::notifyLockListeners() {
  // A copy: a listener may add or remove listeners.
  const auto listeners = m_lockListeners;
  for (const auto& [id, listener] : listeners) listener();
}

void WalletSecurityService::dispose() {
  m_autoLockTimer.reset();
  m_lockListeners.clear();
}

}  // namespace brelmx
