#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/utils/logger.h"
#include "presentation/localization/app_message_lookup.h"

namespace brelmx {

class AppNavigator;
class AuthProvider;
class AuthRepository;
class PasskeyUpgradeSheetController;
class SecurityProvider;

// Every decision of the login screen: the sign-in card's modes, the form checks, the
// two-factor step, what each sign-in path calls and says, and where it goes afterwards.
// The QML screen shows its properties and forwards taps and typing to it.
class LoginController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(AuthProvider* auth READ auth WRITE setAuth NOTIFY changed)
  Q_PROPERTY(AppNavigator* navigator READ navigator WRITE setNavigator NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
  Q_PROPERTY(QString referralCode READ referralCode WRITE setReferralCode NOTIFY changed)
  Q_PROPERTY(QString twoFactorCode READ twoFactorCode WRITE setTwoFactorCode NOTIFY changed)
  Q_PROPERTY(bool passwordMode READ passwordMode NOTIFY changed)
  Q_PROPERTY(bool magicLinkSent READ magicLinkSent NOTIFY changed)
  Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY changed)
  Q_PROPERTY(bool rememberMe READ rememberMe NOTIFY changed)
  Q_PROPERTY(bool referralOpen READ referralOpen NOTIFY changed)
  Q_PROPERTY(bool passkeyAvailable READ passkeyAvailable NOTIFY changed)
  Q_PROPERTY(bool showPasskeyButton READ showPasskeyButton NOTIFY changed)
  Q_PROPERTY(bool twoFactorOpen READ twoFactorOpen NOTIFY changed)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool isNewUser READ isNewUser NOTIFY changed)
  // Google sign-in is offered only when the deployment names its Google client.
  Q_PROPERTY(bool googleAvailable READ googleAvailable NOTIFY changed)
  Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)

 public:
  explicit LoginController(QObject* parent = nullptr);
  ~LoginController() override;

  AuthProvider* auth() const { return m_auth; }
  void setAuth(AuthProvider* auth);
  AppNavigator* navigator() const { return m_navigator; }
  void setNavigator(AppNavigator* navigator);
  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  // The passkey offer after a sign-in: the token store decides it and keeps its count; the
  // security state registers from the offer's sheet. Without either there is no offer.
  void setRepository(AuthRepository* repository) { m_repository = repository; }
  void setSecurity(SecurityProvider* security);

  QString email() const { return m_email; }
  void setEmail(const QString& email);
  QString password() const { return m_password; }
  void setPassword(const QString& password);
  QString referralCode() const { return m_referralCode; }
  void setReferralCode(const QString& code);
  QString twoFactorCode() const { return m_twoFactorCode; }
  // Keeps the digits only, at most six.
  void setTwoFactorCode(const QString& code);

  bool passwordMode() const { return m_passwordMode; }
  bool magicLinkSent() const { return m_magicLinkSent; }
  bool passwordHidden() const { return m_passwordHidden; }
  bool rememberMe() const { return m_rememberMe; }
  bool referralOpen() const { return m_referralOpen; }
  bool passkeyAvailable() const { return m_passkeyAvailable; }
  bool showPasskeyButton() const { return m_showPasskeyButton; }
  bool twoFactorOpen() const { return m_twoFactorOpen; }
  bool isLoading() const;
  bool isNewUser() const;
  bool googleAvailable() const;
  QString emailError() const { return m_emailError; }
  QString passwordError() const { return m_passwordError; }

  // The screen was built: the passkey detection starts.
  Q_INVOKABLE void screenShown();
  // The screen is going; nothing of a running action is shown or navigated afterwards.
  Q_INVOKABLE void screenGone();

  // The e-mail field's submit: a magic link only in e-mail-link mode before a link was sent.
  Q_INVOKABLE void submitEmail();
  Q_INVOKABLE void signInWithPassword() { handlePasswordLogin(QString()); }
  Q_INVOKABLE void requestMagicLink() { handleMagicLinkRequest(); }
  Q_INVOKABLE void signInWithGoogle() { handleGoogleSignIn(); }
  // Acts only on exactly six digits.
  Q_INVOKABLE void verifyTwoFactor();
  Q_INVOKABLE void cancelTwoFactor();
  Q_INVOKABLE void useDifferentEmail();
  Q_INVOKABLE void usePasswordInstead();
  Q_INVOKABLE void useEmailCodeInstead();
  Q_INVOKABLE void toggleReferral();
  Q_INVOKABLE void togglePasswordHidden();
  Q_INVOKABLE void toggleRememberMe();
  Q_INVOKABLE void openForgotPassword();
  // The QR sheet closed after signing in.
  Q_INVOKABLE void qrSignInCompleted();
  Q_INVOKABLE void openTerms();
  Q_INVOKABLE void openPrivacyPolicy();

  QCoro::Task<void> handlePasswordLogin(QString totpCode);
  QCoro::Task<void> handleMagicLinkRequest();
  QCoro::Task<void> handleGoogleSignIn();

 signals:
  void changed();
  // For the window's snackbar: "success" or "error".
  void notice(const QString& message, const QString& kind);
  // The view shows the passkey offer's sheet over this controller (a PasskeyUpgradeSheetController)
  // and reports through it how the sheet closed.
  void passkeyOfferOpened(QObject* sheet);

 private:
  QCoro::Task<void> initPasskeyLogin();
  QCoro::Task<void> navigatePostLogin(QString message);
  // Best effort: a failure is logged and the offer skipped.
  QCoro::Task<void> offerPasskey();
  PasskeyUpgradeSheetController* openPasskeyOffer();
  bool validateForm();
  void showNotice(const QString& message, const QString& kind);
  void showProviderError();
  QString text(const char* key, const QStringList& args = {}) const;
  void push(const QString& route);
  bool shown() const { return m_shown; }

  QPointer<AuthProvider> m_auth;
  QPointer<AppNavigator> m_navigator;
  AuthRepository* m_repository = nullptr;
  QPointer<SecurityProvider> m_security;
  QString m_language = QStringLiteral("en");
  std::unique_ptr<AppMessageLookup> m_messages;
  Logger m_log{QStringLiteral("LoginScreen")};
  QString m_email;
  QString m_password;
  QString m_referralCode;
  QString m_twoFactorCode;
  QString m_emailError;
  QString m_passwordError;
  bool m_shown = true;
  bool m_passwordMode = false;
  bool m_magicLinkSent = false;
  bool m_passwordHidden = true;
  bool m_rememberMe = true;
  bool m_referralOpen = false;
  bool m_passkeyAvailable = false;
  bool m_showPasskeyButton = false;
  bool m_twoFactorOpen = false;
};

}  // namespace brelmx
