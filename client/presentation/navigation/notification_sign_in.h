#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/utils/logger.h"

namespace brelmx {

class AuthProvider;
class Clock;
class ClockTimer;
class NavigatorKey;
class NotificationService;

// The sign-in gate's side of the notifications: the socket feed runs once per sign-in and
// ends at sign-out, and a forced sign-out or device kick signs the user out and opens "/login".
class NotificationSignIn : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kNoticeDelay{300};

  // `signedOutText` gives the notice in the interface language.
  NotificationSignIn(NotificationService& notifications, AuthProvider& auth, NavigatorKey& navigatorKey, Clock& clock,
                     std::function<QString()> signedOutText, QObject* parent = nullptr);
  ~NotificationSignIn() override;

  // Once, after the first frame: sets the service's callbacks and starts it.
  void start();

 signals:
  // After a forced sign-out, for the window's snackbar.
  void signedOutFromDevice(const QString& message);

 private:
  QCoro::Task<void> initializeNotificationService();
  QCoro::Task<void> initializeNotificationsWithAuth();
  QCoro::Task<void> userLogout();
  QCoro::Task<void> handleForceLogout();
  void navigateToLoginAfterForceLogout();
  void followAuth();

  NotificationService& m_notifications;
  AuthProvider& m_auth;
  NavigatorKey& m_navigatorKey;
  std::function<QString()> m_signedOutText;
  Logger m_log{QStringLiteral("NotificationSignIn")};
  std::unique_ptr<ClockTimer> m_noticeTimer;
  bool m_wasAuthenticated = false;
  bool m_notificationsInitializedWithAuth = false;
  bool m_isHandlingForceLogout = false;
};

}  // namespace brelmx
