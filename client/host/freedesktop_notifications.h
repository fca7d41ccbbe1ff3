#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QString>

#include "core/platform/desktop_notifications.h"

namespace brelmx {

// Desktop notifications over the session bus's "org.freedesktop.Notifications": Notify with the
// default action, ActionInvoked back to activated(), NotificationClosed forgetting the id.
class FreedesktopNotifications final : public DesktopNotifications {
  Q_OBJECT

 public:
  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kInterface = "org.freedesktop.Notifications";
  static constexpr int kCallTimeoutMs = 10'000;

  explicit FreedesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QString appName = QStringLiteral("BrelmX"),
                                    QObject* parent = nullptr);

  QCoro::Task<void> initialize(QString defaultActionLabel) override;
  QCoro::Task<void> show(int id, QString title, QString body, std::optional<QString> payload) override;

 private slots:
  void onActionInvoked(uint serverId, const QString& actionKey);
  void onNotificationClosed(uint serverId, uint reason);

 private:
  struct Shown {
    int id;
    QString payload;
  };

  QDBusConnection m_bus;
  QString m_appName;
  QString m_defaultActionLabel;
  bool m_initialized = false;
  // Whether the server lays out markup in a body ("body-markup" among its capabilities).
  bool m_bodyMarkup = false;
  // By the server's id, and the server's id of each of ours still on screen.
  QHash<uint, Shown> m_shown;
  QHash<int, uint> m_serverIds;
};

}  // namespace brelmx
