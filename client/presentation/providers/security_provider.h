#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "core/security/passkey_web_authn_service.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "data/api/rest/security_api.h"
#include "data/models/login_activity.h"
#include "data/models/login_session.h"
#include "data/models/security_status.h"
#include "data/models/totp_setup.h"

namespace brelmx {

class SecretStore;

// The account's security settings as the sheets and the profile share them: the status,
// the TOTP set-up with its recovery codes, the password change, the devices, the sign-in
// history and the passkeys. No operation fails: every failure ends in `error`, an error key
// or a message text.
class SecurityProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool isLoadingSessions READ isLoadingSessions NOTIFY changed)
  Q_PROPERTY(bool isLoadingActivity READ isLoadingActivity NOTIFY changed)
  Q_PROPERTY(bool isChangingPassword READ isChangingPassword NOTIFY changed)
  Q_PROPERTY(bool isEnablingTOTP READ isEnablingTOTP NOTIFY changed)
  Q_PROPERTY(bool isDisablingTOTP READ isDisablingTOTP NOTIFY changed)
  Q_PROPERTY(bool isRegisteringPasskey READ isRegisteringPasskey NOTIFY changed)
  Q_PROPERTY(QString error READ errorText NOTIFY changed)

 public:
  using Json = SecurityApi::Json;

  // The passkey service runs over the platform's authenticator unless one is given.
  SecurityProvider(RestApiClient& client, SecretStore& secrets,
                   std::unique_ptr<PlatformPasskeyAuthenticator> authenticator = {}, Clock& clock = Clock::current(),
                   QObject* parent = nullptr);

  // Drops everything of the account that signed out; loads still on their way are dropped.
  void resetForSignOut();

  const std::optional<SecurityStatus>& status() const { return m_status; }
  const QList<LoginSession>& sessions() const { return m_sessions; }
  const QList<LoginActivity>& loginActivities() const { return m_loginActivities; }
  const std::optional<TOTPSetup>& totpSetup() const { return m_totpSetup; }
  const std::optional<QStringList>& recoveryCodes() const { return m_recoveryCodes; }
  const std::optional<QString>& error() const { return m_error; }
  QString errorText() const { return m_error.value_or(QString()); }
  bool isLoading() const { return m_isLoading; }
  bool isLoadingSessions() const { return m_isLoadingSessions; }
  bool isLoadingActivity() const { return m_isLoadingActivity; }
  bool isChangingPassword() const { return m_isChangingPassword; }
  bool isEnablingTOTP() const { return m_isEnablingTOTP; }
  bool isDisablingTOTP() const { return m_isDisablingTOTP; }
  bool isRegisteringPasskey() const { return m_isRegisteringPasskey; }

  QCoro::Task<void> loadSecurityStatus();
  QCoro::Task<bool> setupTOTP();
  QCoro::Task<bool> enableTOTP(QString code);
  QCoro::Task<bool> disableTOTP(QString code);
  void clearRecoveryCodes();
  // Forgets the set-up's secret and the recovery codes, and makes an enabling still under way
  // keep none of its codes: the two-factor sheet calls it however it closes.
  void discardTotpSecrets();
  QCoro::Task<bool> changePassword(QString currentPassword, QString newPassword);
  QCoro::Task<void> loadLoginHistory();
  QCoro::Task<bool> revokeSession(QString deviceId);
  QCoro::Task<bool> signOutAllDevices();
  QCoro::Task<void> loadLoginActivityHistory();
  // The error text when this device has no passkey authenticator; none when it has one.
  QCoro::Task<std::optional<QString>> passkeyUnavailableReason();
  // The error text (none on success) and whether a passkey was registered.
  QCoro::Task<std::pair<std::optional<QString>, bool>> registerPasskeyWithBiometrics(
      QString name, std::optional<QString> email = std::nullopt);
  QCoro::Task<bool> renamePasskey(QString name, QString passkeyId);
  QCoro::Task<bool> deletePasskey(QString passkeyId, std::optional<QString> email = std::nullopt);

  // The text a failure is kept as: a "message:" phrase in its text, else the error key of
  // its class.
  static QString extractErrorMessage(const std::exception& failure);

 signals:
  void changed();

 private:
  // An operation with a flag: set it and clear the error; at the end keep the failure (if
  // any) as the error with a console line after `prefix`, else clear it; true without failure.
  void startFlagged(bool SecurityProvider::*flag);
  bool endFlagged(bool SecurityProvider::*flag, const QString& prefix, std::exception_ptr failure);
  void fail(const QString& prefix, const std::exception& failure);
  QCoro::Task<std::optional<Json>> beginPasskeyRegistration();
  static QString markerKey(const QString& email);

  SecurityApi m_api;
  SecretStore& m_secrets;
  PasskeyWebAuthnService m_passkeys;
  Clock& m_clock;

  std::optional<SecurityStatus> m_status;
  QList<LoginSession> m_sessions;
  QList<LoginActivity> m_loginActivities;
  std::optional<TOTPSetup> m_totpSetup;
  std::optional<QStringList> m_recoveryCodes;
  std::optional<QString> m_error;
  std::optional<QString> m_passkeySessionId;
  quint64 m_totpGeneration = 0;
  bool m_isLoading = false;
  bool m_isLoadingSessions = false;
  bool m_isLoadingActivity = false;
  bool m_isChangingPassword = false;
  bool m_isEnablingTOTP = false;
  bool m_isDisablingTOTP = false;
  bool m_isRegisteringPasskey = false;
  // Renewed at sign-out: the three loads drop an answer for the previous account.
  Lifetime m_lifetime;
};

}  // namespace brelmx
