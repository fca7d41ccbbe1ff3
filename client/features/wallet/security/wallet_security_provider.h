#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/wallet/security/wallet_security_service.h"
#include "features/wallet/wallet_gate.h"

namespace brelmx {

// The wallet's security state for the screens and the PIN confirmation that every release of
// the phrase, the signing key or a backup waits for.
class WalletSecurityProvider : public QObject, public WalletGate {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("held by the wallet session")
  Q_PROPERTY(bool ready READ isReady NOTIFY changed)
  Q_PROPERTY(bool locked READ isLocked NOTIFY changed)
  Q_PROPERTY(bool pinSet READ isPinSet NOTIFY changed)
  Q_PROPERTY(bool biometricAvailable READ isBiometricAvailable NOTIFY changed)
  Q_PROPERTY(bool biometricEnabled READ biometricEnabled NOTIFY changed)
  Q_PROPERTY(int autoLockTimeoutMinutes READ autoLockTimeoutMinutes NOTIFY changed)
  Q_PROPERTY(bool requireAuthForClaims READ requireAuthForClaims NOTIFY changed)
  Q_PROPERTY(bool requireAuthForSeedPhrase READ requireAuthForSeedPhrase NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool confirmationPending READ confirmationPending NOTIFY changed)

 public:
  static const QString setupFailedText;
  static const QString noPinText;

  explicit WalletSecurityProvider(std::unique_ptr<WalletSecurityService> service, QObject* parent = nullptr);
  ~WalletSecurityProvider() override;

  WalletSecurityService& service() { return *m_service; }
  const WalletSecuritySettings& settings() const { return m_service->settings(); }
  bool isReady() const { return m_ready; }
  bool isLocked() const { return m_service->isLocked(); }
  bool isPinSet() const { return m_pinSet; }
  bool isBiometricAvailable() const { return m_biometricAvailable; }
  bool biometricEnabled() const { return settings().biometricEnabled; }
  int autoLockTimeoutMinutes() const { return settings().autoLockTimeoutMinutes; }
  bool requireAuthForClaims() const { return settings().requireAuthForClaims; }
  bool requireAuthForSeedPhrase() const { return settings().requireAuthForSeedPhrase; }
  QString error() const { return m_error.value_or(QString()); }
  bool confirmationPending() const { return m_pendingReason.has_value(); }

  // Another account signed in or none is: a pending confirmation is refused, the wallet locks
  // and that account's settings and PIN state are read.
  void reloadForAccount();
  // Completes when the start-up (settings, lockout, timer) has run.
  QCoro::Task<void> started();
  QCoro::Task<void> updateSettings(WalletSecuritySettings settings);
  QCoro::Task<bool> setupPin(QString pin);
  // Unlocks on success; ends a pending confirmation with true.
  QCoro::Task<AuthResult> verifyPin(QString pin);
  QCoro::Task<AuthResult> authenticateWithBiometric(QString reason);
  Q_INVOKABLE void lock() { m_service->lock(); }
  Q_INVOKABLE void setBiometricEnabled(bool on);
  Q_INVOKABLE void setAutoLockTimeout(int minutes);
  Q_INVOKABLE void setRequireAuthForClaims(bool on);
  Q_INVOKABLE void setRequireAuthForSeedPhrase(bool on);
  // The PIN sheet was closed without a right PIN.
  Q_INVOKABLE void cancelConfirmation();

  // WalletGate
  QCoro::Task<bool> authorize(QString reason, Purpose purpose) override;
  QCoro::Task<bool> hasPin() override;
  void released() override { m_service->sensitiveOperationDone(); }

 signals:
  void changed();
  // The PIN sheet must ask for the PIN with this reason.
  void confirmationRequested(const QString& reason);
  void confirmationFinished(bool confirmed);

 private:
  QCoro::Task<void> init();
  // The settings and the PIN state of the account in force.
  QCoro::Task<void> readAccountState();
  void finishConfirmation(bool confirmed);
  // Saves the settings with one field changed.
  template <typename T>
  void applySetting(T WalletSecuritySettings::*field, T value);

  std::unique_ptr<WalletSecurityService> m_service;
  bool m_ready = false;
  bool m_pinSet = false;
  bool m_biometricAvailable = false;
  std::optional<QString> m_error;
  std::optional<QString> m_pendingReason;
  // Which confirmation ended last and how: the sheet may answer before the request waits.
  int m_requestSerial = 0;
  int m_finishedSerial = 0;
  bool m_finishedConfirmed = false;
  int m_lockListener = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx
