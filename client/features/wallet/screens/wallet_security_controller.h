#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class WalletSecurityProvider;

// The wallet security page: the entries to the recovery phrase and the backup file, the PIN (a
// change asks for the present one first), the auto-lock time-out, whether claims ask for the
// PIN, and locking at once. This desktop has no biometric reader, and the phrase is always
// released only after the PIN, so those two rows only say so.
class WalletSecurityController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool pinSet READ pinSet NOTIFY changed)
  Q_PROPERTY(bool biometricAvailable READ biometricAvailable NOTIFY changed)
  Q_PROPERTY(int autoLockMinutes READ autoLockMinutes NOTIFY changed)
  Q_PROPERTY(QString autoLockText READ autoLockText NOTIFY changed)
  Q_PROPERTY(QVariantList autoLockChoices READ autoLockChoices NOTIFY changed)
  Q_PROPERTY(bool requireAuthForClaims READ requireAuthForClaims NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)

 public:
  static const QList<int>& choices();

  // `openRoute` pushes a page of the route table.
  WalletSecurityController(WalletSecurityProvider& security, std::function<void(const QString&)> openRoute,
                           QObject* parent = nullptr);
  ~WalletSecurityController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool pinSet() const;
  bool biometricAvailable() const;
  int autoLockMinutes() const;
  QString autoLockText() const { return describe(autoLockMinutes()); }
  // Each {minutes, text, current}; a stored time-out that is none of them marks none.
  QVariantList autoLockChoices() const;
  bool requireAuthForClaims() const;
  bool busy() const { return m_busy; }
  QString describe(int minutes) const;

  Q_INVOKABLE void viewSeedPhrase();
  Q_INVOKABLE void openBackup();
  // With a PIN, the present PIN first; then `pinSetupRequested`.
  Q_INVOKABLE void managePin();
  Q_INVOKABLE void setAutoLock(int minutes);
  Q_INVOKABLE void setRequireAuthForClaims(bool on);
  Q_INVOKABLE void lockNow();
  QCoro::Task<void> changePin();

 signals:
  void changed();
  void pinSetupRequested();
  void closeRequested();

 private:
  WalletSecurityProvider& m_security;
  std::function<void(const QString&)> m_openRoute;
  ScreenLanguage m_language;
  bool m_busy = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
