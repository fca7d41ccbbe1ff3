/*
 * Ties the notification service's callbacks to the sign-in state. Every change of AuthProvider
 * runs followAuth(), which starts the socket feed once per signed-in spell and stops it when
 * nobody is signed in any more. A forced sign-out or device kick takes a longer path: stop the
 * feed, log out, open the login route, then show a delayed notice. Callers start this work without
 * awaiting it, so the service calls are wrapped in handlers that log failures, and a QPointer is
 * checked before members are used after a suspension.
 */
#include "presentation/navigation/notification_sign_in.h"

#include <QPointer>

#include "core/services/client_metadata_service.h"
#include "core/services/notification_service.h"
#include "core/services/websocket_notification_service.h"
#include "core/utils/clock.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_routes.h"
#include "presentation/navigation/navigator_key.h"
#include "presentation/providers/auth_provider.h"

namespace brelmx {

NotificationSignIn::NotificationSignIn(NotificationService& notifications, AuthProvider& auth,
                                       NavigatorKey& navigatorKey, Clock& clock,
                                       std::function<QString()> signedOutText, QObject* parent)
    : QObject(parent),
      m_notifications(notifications),
      m_auth(auth),
      m_navigatorKey(navigatorKey),
      m_signedOutText(std::move(signedOutText)),
      m_noticeTimer(clock.createTimer()) {
  m_noticeTimer->setSingleShot(true);
  // Both the navigator and the text are asked for when the timer fires: the window may have closed
  // during the delay, and the language may have changed.
  connect(m_noticeTimer.get(), &ClockTimer::timeout, this, [this] {
    if (m_navigatorKey.currentState()) emit signedOutFromDevice(m_signedOutText());
  });
  // changed() also fires for loading and error updates, so followAuth() has to bear repeated calls
  // with the same sign-in state.
  connect(&m_auth, &AuthProvider::changed, this, &NotificationSignIn::followAuth);
}

NotificationSignIn::~NotificationSignIn() {
  // The service outlives this object: its callbacks must not reach it.
  m_notifications.onForceLogout = nullptr;
  m_notifications.onDeviceKicked = nullptr;
  m_notifications.onSecurityAlert = nullptr;
  m_notifications.onTokenRefresh = nullptr;
}

void NotificationSignIn::start() { initializeNotificationService(); }

QCoro::Task<void> NotificationSignIn::initializeNotificationService() {
  // The callbacks are set before initialize() is awaited, so that an event arriving during
  // start-up already finds its handler.
  m_notifications.onForceLogout = [this] { handleForceLogout(); };
  m_notifications.onDeviceKicked = [this](const std::optional<QString>&, const std::optional<QString>&) {
    handleForceLogout();
  };
  m_notifications.onSecurityAlert = [this](const QString& alertType, const QString&, const QString& severity) {
    m_log.info(QStringLiteral("Security alert %1, severity %2").arg(alertType, severity));
  };
  // Nothing re-registers the device yet; the token goes out with the next registration.
  m_notifications.onTokenRefresh = [](const QString& token) { ClientMetadataService::updateFcmToken(token); };
  const QPointer<NotificationSignIn> self(this);
  try {
    co_await m_notifications.initialize();
  } catch (const std::exception& e) {
    if (self) m_log.warning(QStringLiteral("Notification service initialization failed: %1").arg(QString::fromUtf8(e.what())));
    co_return;
  }
  // Catches up with a user who was signed in before this point. If initialization failed, this is
  // skipped and the next changed() does it.
  if (self) followAuth();
}

// The token source captures the AuthProvider and not this object, so the provider must live as
// long as the feed can ask for a token.
QCoro::Task<void> NotificationSignIn::initializeNotificationsWithAuth() {
  const QPointer<NotificationSignIn> self(this);
  // The session's token as it is at each attempt: a refresh replaces it under a live feed.
  WebSocketNotificationService::TokenSource token = [auth = &m_auth] { return auth->authToken(); };
  try {
    co_await m_notifications.initializeWithAuth(std::move(token));
  } catch (const std::exception& e) {
    if (self) m_log.warning(QStringLiteral("Notification socket start failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<void> NotificationSignIn::userLogout() {
  const QPointer<NotificationSignIn> self(this);
  try {
    co_await m_notifications.onUserLogout();
  } catch (const std::exception& e) {
    if (self) m_log.warning(QStringLiteral("Notification socket stop failed: %1").arg(QString::fromUtf8(e.what())));
  }
}

void NotificationSignIn::followAuth() {
  if (m_auth.isAuthenticated()) {
    m_wasAuthenticated = true;
    // Without this flag, each changed() during a session would start the feed again.
    if (m_notificationsInitializedWithAuth) return;
    m_notificationsInitializedWithAuth = true;
    // An empty token starts nothing until the next sign-out clears the flag.
    if (!m_auth.authToken().value_or(QString()).isEmpty()) initializeNotificationsWithAuth();
    return;
  }
  // Before the first sign-in there is no feed to stop, so the signed-out changes at start-up end
  // here.
  if (!m_wasAuthenticated) return;
  m_wasAuthenticated = false;
  m_notificationsInitializedWithAuth = false;
  userLogout();
}

// Both the forced sign-out and the device kick lead here; when the two arrive together, the second
// is dropped while the first is being handled.
QCoro::Task<void> NotificationSignIn::handleForceLogout() {
  if (m_isHandlingForceLogout) {
    m_log.info(QStringLiteral("Forced sign-out already under way"));
    co_return;
  }
  m_isHandlingForceLogout = true;
  const QPointer<NotificationSignIn> self(this);
  // Awaited, so the feed's stop has finished or failed before the session itself is ended.
  co_await userLogout();
  if (!self) co_return;
  try {
    co_await m_auth.logout();
  } catch (const std::exception& e) {
    if (self) m_log.error(QStringLiteral("❌ Logout failed: %1").arg(QString::fromUtf8(e.what())));
  }
  if (!self) co_return;
  // Cleared before navigating, so a forced sign-out in a later session is handled again.
  m_isHandlingForceLogout = false;
  navigateToLoginAfterForceLogout();
}

void NotificationSignIn::navigateToLoginAfterForceLogout() {
  AppNavigator* navigator = m_navigatorKey.currentState();
  if (!navigator) {
    m_log.warning(QStringLiteral("No navigator to open the sign-in screen after a forced sign-out"));
    return;
  }
  // The gate may have opened it already for the sign-out.
  if (navigator->routes() != QStringList{AppRoutes::kLogin}) navigator->pushNamedAndClear(AppRoutes::kLogin);
  // Runs whether or not the route had to be pushed. The delay puts the notice after the change of
  // screen.
  m_noticeTimer->start(kNoticeDelay);
}

}  // namespace brelmx
