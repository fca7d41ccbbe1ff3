#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/notification_models.h"
#include "core/utils/logger.h"

namespace brelmx {

class Clock;
class DesktopNotifications;
class PlatformNotificationChannel;
class RouteOpener;
class WebSocketNotificationService;

// Joins the desktop host's channel and the backend's notification socket: shows desktop
// notifications, opens the route a tapped one names, and hands what concerns the signed-in
// user to the callbacks the sign-in gate sets. Owns its three parts; UI thread only.
class NotificationService : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIdLimit = 2147483647;  // 2^31 - 1

  NotificationService(std::unique_ptr<DesktopNotifications> localNotifications,
                      std::unique_ptr<PlatformNotificationChannel> platformChannel,
                      std::unique_ptr<WebSocketNotificationService> webSocketService, RouteOpener& routes, Clock& clock,
                      QObject* parent = nullptr);
  ~NotificationService() override;

  // Once: desktop notifications, then the host's channel. Later calls only log.
  QCoro::Task<void> initialize();
  // (Re)starts the notification socket for a sign-in; repeated calls keep one connection.
  // The socket reads the session's token at every attempt.
  QCoro::Task<void> initializeWithAuth(std::function<std::optional<QString>()> token);
  QCoro::Task<void> showNotification(QString title, QString body, std::optional<QString> payload = std::nullopt);
  // Stops the socket at sign-out; a call while one runs returns at once. Failures go to the caller.
  QCoro::Task<void> onUserLogout();

  bool isInitialized() const { return m_isInitialized; }
  WebSocketNotificationService& webSocketService() { return *m_webSocketService; }
  PlatformNotificationChannel& platformChannel() { return *m_platformChannel; }

  // The id after `last` for a notification shown at `nowMs` (ms since the epoch): rising
  // within a run, 1 after the largest.
  static int nextNotificationId(qint64 nowMs, int last);

  // Set by the sign-in gate.
  std::function<void(const QString& token)> onTokenRefresh;
  std::function<void()> onForceLogout;
  std::function<void(const std::optional<QString>& reason, const std::optional<QString>& message)> onDeviceKicked;
  std::function<void(const QString& alertType, const QString& message, const QString& severity)> onSecurityAlert;

 private:
  QCoro::Task<void> initializeLocalNotifications();
  QCoro::Task<void> initializePlatformChannel();
  void handleNotificationEvent(const NotificationEvent& event);
  void onNotificationTapped(const QString& payload);

  std::unique_ptr<DesktopNotifications> m_localNotifications;
  std::unique_ptr<PlatformNotificationChannel> m_platformChannel;
  std::unique_ptr<WebSocketNotificationService> m_webSocketService;
  RouteOpener& m_routes;
  Clock& m_clock;
  Logger m_log{QStringLiteral("NotificationService")};
  bool m_isInitialized = false;
  QMetaObject::Connection m_webSocketListener;
  int m_lastNotificationId = 0;
  bool m_isLoggingOut = false;
};

}  // namespace brelmx
