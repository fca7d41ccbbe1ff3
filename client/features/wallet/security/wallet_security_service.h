#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/wallet/security/wallet_pin_hash.h"
#include "features/wallet/security/wallet_security_settings.h"

namespace brelmx {

class SecretStore;

enum class AuthResult { success, cancelled, failed, lockedOut, biometricUnavailable };

// The wallet's PIN, its failed-attempt count and lockout, and the auto-lock. Every stored value
// lives in the secret store.
class WalletSecurityService {
 public:
  static constexpr const char* settingsKey = "brelm_wallet_security_settings";
  static constexpr const char* pinHashKey = "brelm_wallet_pin_hash";
  static constexpr const char* failedAttemptsKey = "brelm_wallet_failed_attempts";
  static constexpr const char* lockoutUntilKey = "brelm_wallet_lockout_until";
  static constexpr int maxFailedAttempts = 5;
  static constexpr std::chrono::seconds lockoutDuration{300};
  static constexpr std::chrono::seconds autoLockCheckInterval{30};

  explicit WalletSecurityService(SecretStore& store, Clock& clock = Clock::current(),
                                 WalletPinHash::Cost pinCost = WalletPinHash::moderate());
  ~WalletSecurityService();

  QCoro::Task<void> initialize();
  // The store now holds another account's settings: locked, with the defaults until initialize
  // reads that account's.
  void forgetAccount();
  const WalletSecuritySettings& settings() const { return m_settings; }
  // Replaces the settings at once; a failing write passes to the caller.
  QCoro::Task<void> saveSettings(WalletSecuritySettings settings);
  // False for a PIN that is not 4 to 6 ASCII digits (nothing is written) or when storing failed.
  QCoro::Task<bool> setupPin(QString pin);
  QCoro::Task<bool> hasPinSetup();
  // A wrong PIN counts as a failed attempt; the fifth in a row starts the lockout.
  QCoro::Task<AuthResult> verifyPin(QString pin);
  // This desktop has no device authentication service: the PIN stands in for it.
  bool isBiometricAvailable() const { return false; }
  QCoro::Task<AuthResult> authenticateWithBiometric(QString reason);
  QCoro::Task<int> getFailedAttempts();
  QCoro::Task<std::optional<std::chrono::seconds>> getRemainingLockoutDuration();

  bool isLocked() const { return m_locked; }
  void lock();
  void unlock();
  // With the time-out 0 the wallet locks again after each phrase, signing or backup release.
  void sensitiveOperationDone();

  using LockListener = std::function<void()>;
  int addLockListener(LockListener listener);
  void removeLockListener(int id);
  void dispose();

 private:
  QCoro::Task<bool> isLockedOut();
  QCoro::Task<void> incrementFailedAttempts();
  QCoro::Task<void> resetFailedAttempts();
  void startAutoLockTimer();
  void checkAutoLock();
  void notifyLockListeners();

  SecretStore& m_store;
  Clock& m_clock;
  WalletPinHash::Cost m_pinCost;
  WalletSecuritySettings m_settings;
  bool m_locked = false;
  std::optional<QDateTime> m_lastActivity;
  std::unique_ptr<ClockTimer> m_autoLockTimer;
  // Moves on at each switch of account, so a start-up read for the last one is dropped.
  int m_accountGeneration = 0;
  std::vector<std::pair<int, LockListener>> m_lockListeners;
  int m_nextListenerId = 1;
  Lifetime m_lifetime;
};

}  // namespace brelmx
