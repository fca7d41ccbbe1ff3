#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "presentation/localization/app_message_lookup.h"

namespace brelmx {

class AppNavigator;
class AuthProvider;
class DeepLinkService;

// Every decision of the password-reset screen: its four steps, the link request, the token
// from the reset link, the new password's checks, the reset and the sign-in after it.
class ForgotPasswordController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(ResetStep step READ step NOTIFY changed)
  Q_PROPERTY(QString stepName READ stepName NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
  Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY changed)
  Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY changed)
  Q_PROPERTY(bool newPasswordHidden READ newPasswordHidden NOTIFY changed)
  Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY changed)
  Q_PROPERTY(QString newPasswordError READ newPasswordError NOTIFY changed)
  Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY changed)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool hasToken READ hasToken NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString headerIcon READ headerIcon NOTIFY changed)
  Q_PROPERTY(bool headerPink READ headerPink NOTIFY changed)
  Q_PROPERTY(int stepPosition READ stepPosition NOTIFY changed)

 public:
  // The screen's steps, in the order a reset goes through them.
  enum class ResetStep { enterEmail, waitingForLink, newPassword, success };
  Q_ENUM(ResetStep)

  explicit ForgotPasswordController(QObject* parent = nullptr);
  ~ForgotPasswordController() override;

  void setAuth(AuthProvider* auth);
  void setNavigator(AppNavigator* navigator);
  void setDeepLinks(DeepLinkService* deepLinks);

  ResetStep step() const { return m_step; }
  // The step's name as the view compares it ("enterEmail", …).
  QString stepName() const;
  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  QString email() const { return m_email; }
  void setEmail(const QString& email);
  QString newPassword() const { return m_newPassword; }
  void setNewPassword(const QString& password);
  QString confirmation() const { return m_confirmation; }
  void setConfirmation(const QString& password);
  bool newPasswordHidden() const { return m_newPasswordHidden; }
  bool confirmationHidden() const { return m_confirmationHidden; }
  QString newPasswordError() const { return m_newPasswordError; }
  QString confirmationError() const { return m_confirmationError; }
  bool isLoading() const;
  bool hasToken() const { return m_token.has_value(); }
  QString title() const;
  QString headerIcon() const;
  // The header's icon is pink while waiting for the link, lime otherwise.
  bool headerPink() const { return m_step == ResetStep::waitingForLink; }
  // The step indicator's position: 0 for the e-mail steps, 1 for the new password, -1 hidden.
  int stepPosition() const;

  // The screen was built: a waiting reset token is taken, later ones arrive by callback.
  Q_INVOKABLE void screenShown();
  // The screen is going: later tokens wait for the next screen, results show nothing.
  Q_INVOKABLE void screenGone();

  Q_INVOKABLE void requestLink() { handleRequestLink(); }
  // The resend link does nothing while a request runs.
  Q_INVOKABLE void resendLink();
  Q_INVOKABLE void resetPassword() { handleResetPassword(); }
  Q_INVOKABLE void back();
  Q_INVOKABLE void backToLogin() { close(); }
  Q_INVOKABLE void toggleNewPasswordHidden();
  Q_INVOKABLE void toggleConfirmationHidden();

  QCoro::Task<void> handleRequestLink();
  QCoro::Task<void> handleResetPassword();

 signals:
  void changed();
  // For the window's snackbar: "success" or "error".
  void notice(const QString& message, const QString& kind);

 private:
  void receiveToken(const QString& token);
  bool validateForm();
  void setStep(ResetStep step);
  void close();
  void showNotice(const QString& message, const QString& kind);
  QString providerErrorText(const char* fallbackKey) const;
  QString text(const char* key) const;

  QPointer<AuthProvider> m_auth;
  QPointer<AppNavigator> m_navigator;
  DeepLinkService* m_deepLinks = nullptr;
  QString m_language = QStringLiteral("en");
  std::unique_ptr<AppMessageLookup> m_messages;
  ResetStep m_step = ResetStep::enterEmail;
  QString m_email;
  QString m_newPassword;
  QString m_confirmation;
  QString m_newPasswordError;
  QString m_confirmationError;
  std::optional<QString> m_token;
  bool m_newPasswordHidden = true;
  bool m_confirmationHidden = true;
  bool m_shown = false;
  bool m_callbackSet = false;
};

}  // namespace brelmx
