/*
 * Routes notification events to callbacks and desktop notifications, and opens a route when one is
 * tapped. Events come from the platform channel, connected by initialize, and from the web socket,
 * connected by initializeWithAuth after sign-in; both end in handleNotificationEvent. onUserLogout
 * cuts the socket's connection again, so the next sign-in has to go through initializeWithAuth.
 * Callbacks that are not set are skipped.
 */
#include "core/services/notification_service.h"

#include <QPointer>
#include <QRegularExpression>

#include "core/platform/desktop_notifications.h"
#include "core/services/platform_notification_channel.h"
#include "core/services/route_opener.h"
#include "core/services/websocket_notification_service.h"
#include "core/utils/clock.h"

namespace brelmx {

namespace {

const QString kDefaultActionLabel = QStringLiteral("Open notification");
const QString kSecurityAlertTitle = QStringLiteral("Security Alert");
// Passed as the payload of security alerts, so it needs the leading "/" that onNotificationTapped
// demands.
const QString kSecurityRoute = QStringLiteral("/security");

// What a log may say of a payload: its path, never a query or fragment.
QString pathOf(const QString& payload) {
  // "/servers?id=7" gives "/servers"; a payload without "?" or "#" is returned whole.
  const qsizetype end = payload.indexOf(QRegularExpression(QStringLiteral("[?#]")));
  return end < 0 ? payload : payload.left(end);
}

}  // namespace

NotificationService::NotificationService(std::unique_ptr<DesktopNotifications> localNotifications,
                                         std::unique_ptr<PlatformNotificationChannel> platformChannel,
                                         std::unique_ptr<WebSocketNotificationService> webSocketService,
                                         RouteOpener& routes, Clock& clock, QObject* parent)
    : QObject(parent),
      m_localNotifications(std::move(localNotifications)),
      m_platformChannel(std::move(platformChannel)),
      m_webSocketService(std::move(webSocketService)),
      m_routes(routes),
      m_clock(clock) {}

// Defined here, where the included headers make the owned types complete, which unique_ptr needs
// in order to delete them.
NotificationService::~NotificationService() = default;

QCoro::Task<void> NotificationService::initialize() {
  if (m_isInitialized) {
    m_log.info(QStringLiteral("Already initialised"));
    co_return;
  }
  // Set before the first wait, so a second call during this one does not run it again.
  m_isInitialized = true;
  // Desktop notifications come first, so that they are set up before the channel can deliver an
  // event to show. A failure there is logged and does not keep the channel from starting.
  co_await initializeLocalNotifications();
  co_await initializePlatformChannel();
}

QCoro::Task<void> NotificationService::initializeLocalNotifications() {
  QObject::connect(m_localNotifications.get(), &DesktopNotifications::activated, this,
                   &NotificationService::onNotificationTapped, Qt::UniqueConnection);
  try {
    co_await m_localNotifications->initialize(kDefaultActionLabel);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Failed to initialize local notifications: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<void> NotificationService::initializePlatformChannel() {
  // Looks at the service's own callback when a token arrives, so that callback may be set or
  // replaced after initialisation.
  m_platformChannel->onTokenRefresh = [this](const QString& token) {
    if (onTokenRefresh) onTokenRefresh(token);
  };
  // Connected before the channel starts, so an event raised during its start is not lost.
  QObject::connect(m_platformChannel.get(), &PlatformNotificationChannel::events, this,
                   &NotificationService::handleNotificationEvent, Qt::UniqueConnection);
  m_platformChannel->initialize();
  co_return;
}

QCoro::Task<void> NotificationService::initializeWithAuth(std::function<std::optional<QString>()> token) {
  // Without this, a second sign-in would add a second connection and each socket event would be
  // handled twice. On the first call there is no connection yet, and disconnecting does nothing.
  QObject::disconnect(m_webSocketListener);
  m_webSocketService->onConnected = [this] { m_log.info(QStringLiteral("Notification socket connected")); };
  m_webSocketService->onDisconnected = [this] { m_log.warning(QStringLiteral("Notification socket disconnected")); };
  m_webSocketListener = QObject::connect(m_webSocketService.get(), &WebSocketNotificationService::events, this,
                                         &NotificationService::handleNotificationEvent);
  co_await m_webSocketService->initialize(std::move(token));
}

void NotificationService::handleNotificationEvent(const NotificationEvent& event) {
  switch (event.type()) {
    case NotificationType::forceLogout:
      if (onForceLogout) onForceLogout();
      break;
    case NotificationType::deviceKicked: {
      const auto* kick = event.as<DeviceKickedEvent>();
      // as<>() cannot return null in these cases, since type() is taken from the variant's index.
      if (onDeviceKicked) onDeviceKicked(kick->reason, kick->message);
      break;
    }
    case NotificationType::securityAlert: {
      const auto* alert = event.as<SecurityAlertEvent>();
      if (onSecurityAlert) onSecurityAlert(alert->alertType, alert->message, alert->severity);
      // The task is not awaited: it starts at once and runs on by itself, so handling an event
      // does not wait for the desktop.
      showNotification(kSecurityAlertTitle, alert->message, kSecurityRoute);
      break;
    }
    case NotificationType::connectionEvent:
      m_log.debug(QStringLiteral("Connection event: %1").arg(event.as<ConnectionEvent>()->eventType));
      break;
    case NotificationType::generic: {
      const auto* generic = event.as<GenericNotificationEvent>();
      showNotification(generic->title, generic->body, generic->payload);
      break;
    }
  }
}

// Takes the time modulo kIdLimit, but goes past the last id when the time has not moved on: with
// last 500 and a remainder of 500 the result is 501. Reaching kIdLimit wraps to 1. For a last id
// of 0 or more, the result lies between 1 and kIdLimit - 1.
int NotificationService::nextNotificationId(qint64 nowMs, int last) {
  qint64 id = nowMs % kIdLimit;
  // The remainder of a negative time is negative in C++; adding the limit brings it back into
  // range.
  if (id < 0) id += kIdLimit;
  if (id <= last) id = qint64(last) + 1;
  if (id >= kIdLimit) id = 1;
  return static_cast<int>(id);
}

QCoro::Task<void> NotificationService::showNotification(QString title, QString body, std::optional<QString> payload) {
  // Stored before the wait, so overlapping calls get different ids.
  m_lastNotificationId = nextNotificationId(m_clock.now().toMSecsSinceEpoch(), m_lastNotificationId);
  // The wait may outlast the service, so the error path checks this pointer before using the log.
  const QPointer<NotificationService> self(this);
  try {
    co_await m_localNotifications->show(m_lastNotificationId, std::move(title), std::move(body), std::move(payload));
  } catch (const std::exception& e) {
    if (self) m_log.warning(QStringLiteral("Failed to show notification: %1").arg(QString::fromUtf8(e.what())));
  }
}

void NotificationService::onNotificationTapped(const QString& payload) {
  if (payload.isEmpty()) return;
  if (!payload.startsWith(QLatin1Char('/'))) {
    m_log.info(QStringLiteral("Tapped notification names no route"));
    return;
  }
  // Only the route table's own names open: the payload came from outside.
  if (m_routes.openRoute(payload) == RouteOpener::Outcome::notOurs)
    m_log.warning(QStringLiteral("Tapped notification's route is not one of ours, ignored: %1").arg(pathOf(payload)));
}

QCoro::Task<void> NotificationService::onUserLogout() {
  // A second caller returns at once; it does not wait for the running sign-out to finish.
  if (m_isLoggingOut) {
    m_log.debug(QStringLiteral("Sign-out already under way"));
    co_return;
  }
  m_isLoggingOut = true;
  // Cut before the wait, so events arriving while the socket signs out no longer reach the
  // handler.
  QObject::disconnect(m_webSocketListener);
  try {
    co_await m_webSocketService->logout();
  } catch (...) {
    // Cleared on failure too, or every later sign-out would be turned away as already running. The
    // error still goes to the caller.
    m_isLoggingOut = false;
    throw;
  }
  m_isLoggingOut = false;
}

}  // namespace brelmx
