#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/models/auth_response.h"
#include "data/models/user.h"

namespace brelmx {

class AuthRepository;
class NavigatorKey;
class TokenService;

// Whether a user is signed in, over the token store: every operation sets the busy flag,
// calls the store, publishes the account and the status, starts or stops the token
// lifecycle and turns failures into message keys. No operation lets a failure escape, except
// that a QR call or the background account read whose provider went while it waited ends with
// OwnerGone.
class AuthProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(AuthStatus status READ status NOTIFY changed)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY changed)
  Q_PROPERTY(bool isNewUser READ isNewUser NOTIFY changed)
  Q_PROPERTY(QString error READ errorText NOTIFY changed)
  Q_PROPERTY(QString userEmail READ userEmail NOTIFY changed)

 public:
  enum class AuthStatus { initial, authenticated, unauthenticated, requires2FA };
  Q_ENUM(AuthStatus)

  static constexpr std::chrono::seconds kTwoFactorWindow{300};

  AuthProvider(AuthRepository& repository, TokenService& tokens, NavigatorKey& navigatorKey,
               Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~AuthProvider() override;

  AuthStatus status() const { return m_status; }
  const std::optional<User>& user() const { return m_user; }
  const std::optional<QString>& error() const { return m_error; }
  QString errorText() const { return m_error.value_or(QString()); }
  QString userEmail() const { return m_user ? m_user->email : QString(); }
  bool isLoading() const { return m_isLoading; }
  bool isNewUser() const { return m_isNewUser; }
  bool isGoogleSignInConfigured() const;
  bool isAuthenticated() const { return m_status == AuthStatus::authenticated; }
  std::optional<QString> authToken() const;
  bool isTwoFactorTimerRunning() const;
  // "Remember me": off keeps the next session in memory for this run only.
  void setRememberMe(bool remember);
  bool rememberMe() const;

  QCoro::Task<void> initialize();
  QCoro::Task<bool> login(QString email, QString password, QString totpCode = {});
  QCoro::Task<bool> signInWithGoogle();
  QCoro::Task<bool> requestMagicLink(QString email, QString referralCode = {});
  QCoro::Task<bool> completeMagicLinkLogin(QString accessToken, std::optional<QString> refreshToken);
  QCoro::Task<bool> verifyMagicLoginFromDeepLink(QString code);
  QCoro::Task<bool> requestPasswordReset(QString email);
  QCoro::Task<bool> resetPassword(QString newPassword, QString token);
  QCoro::Task<void> refreshUser();
  QCoro::Task<void> logout();
  // The sign-out button: logout without waiting.
  Q_INVOKABLE void signOut() { logout(); }
  void cancel2FA();
  QCoro::Task<std::optional<QString>> getLastLoggedInEmail();
  QCoro::Task<bool> isPasskeyAvailable();

  // QR sign-in: the answers, or nothing on failure (the status check keeps no error).
  QCoro::Task<std::optional<nlohmann::ordered_json>> generateQrCode();
  QCoro::Task<std::optional<nlohmann::ordered_json>> refreshQrCode(QString sessionId);
  QCoro::Task<std::optional<nlohmann::ordered_json>> checkQrLoginStatus(QString sessionId);
  // These three leave the status as it was when they fail.
  QCoro::Task<bool> completeQrLogin(nlohmann::ordered_json statusAnswer);
  QCoro::Task<bool> validateDirectQrLogin(QString sessionId);
  QCoro::Task<bool> completeScannedTokenLogin(QString accessToken, std::optional<QString> refreshToken);
  QCoro::Task<bool> confirmQrLogin(QString qrCode);

  // The end of an expired session; the move to "/login" waits for the next turn of the event
  // loop, and expiries that arrive before it share one move.
  void handleSessionExpired();

 signals:
  void changed();

 private:
  void startBusy();
  void endBusy();
  QCoro::Task<void> enterSession(AuthResponse response);
  void reportFailure(const std::exception& failure);
  QCoro::Task<bool> signIn(std::function<QCoro::Task<AuthResponse>()> call, bool failureSignsOut);
  QCoro::Task<void> refreshUserInBackground();
  void navigateToLogin();

  AuthRepository& m_repository;
  TokenService& m_tokens;
  NavigatorKey& m_navigatorKey;
  Logger m_log{QStringLiteral("AuthProvider")};
  std::unique_ptr<ClockTimer> m_twoFactorTimer;
  AuthStatus m_status = AuthStatus::initial;
  std::optional<User> m_user;
  std::optional<QString> m_error;
  bool m_isLoading = false;
  bool m_isNewUser = false;
  bool m_loginNavigationPending = false;
  // Last member: ended first, before the others go.
  Lifetime m_lifetime;
};

}  // namespace brelmx
