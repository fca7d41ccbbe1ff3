#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

namespace brelmx::testing {

// A session bus of the test's own: dbus-daemon started for the test and stopped with it.
class PrivateSessionBus {
 public:
  // The daemon prints its address as the first line on standard output. If it fails to start or
  // stays silent for 5 seconds, the address stays empty and isRunning() reports false.
  PrivateSessionBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1")});
    if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000)) {
      m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
  }
  // Qt keeps connections by name until told otherwise, so they are dropped here, before the daemon
  // goes away, and the names can be used again on another bus.
  ~PrivateSessionBus() {
    for (const QString& name : m_names) QDBusConnection::disconnectFromBus(name);
    m_daemon.kill();
    m_daemon.waitForFinished(5000);
  }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool isRunning() const { return !m_address.isEmpty(); }
  // A new connection to the bus under `name`.
  QDBusConnection connect(const QString& name) {
    // Remembered for the destructor. Connecting twice under one name would return the existing
    // connection, so each peer needs its own.
    m_names << name;
    return QDBusConnection::connectToBus(m_address, name);
  }

 private:
  QProcess m_daemon;
  QString m_address;
  QStringList m_names;
};

// The desktop's notification server as far as a client sees it: records every Notify, hands
// out ids from 1, and sends ActionInvoked and NotificationClosed on request.
class FakeNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  // One Notify call as received: replacesId is what the client sent, id what it got back.
  struct Notification {
    QString appName;
    uint replacesId;
    QString summary;
    QString body;
    QStringList actions;
    int expireTimeout;
    uint id;
  };

  explicit FakeNotificationServer(QDBusConnection bus,
                                  QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")})
      : m_bus(std::move(bus)), m_capabilities(std::move(capabilities)) {
    // The object goes first, so that a client finding the service name also finds something behind
    // it. Only slots are exported, which keeps invokeAction and closeNotification off the bus.
    m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots);
    m_registered = m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
  }
  bool isRegistered() const { return m_registered; }

  QList<Notification> shown;

  void invokeAction(uint id, const QString& key) {
    send(QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked")) << id << key);
  }
  void closeNotification(uint id) {
    send(QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed")) << id << uint(2));
  }

 public slots:
  // The icon and hints are unnamed because nothing reads them, but they must stay: the parameter
  // types make up the D-Bus signature that clients call.
  uint Notify(const QString& appName, uint replacesId, const QString&, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap&, int expireTimeout) {
    // A replacement keeps its id and does not advance the counter: calls with 0, 1, 0 return 1, 1,
    // 2. Replacements are appended as well, so shown counts calls and not visible notifications.
    const uint id = replacesId != 0 ? replacesId : ++m_lastId;
    shown << Notification{appName, replacesId, summary, body, actions, expireTimeout, id};
    return id;
  }
  // A client's own close request is answered with the same signal as one the test triggers.
  void CloseNotification(uint id) { closeNotification(id); }
  QStringList GetCapabilities() { return m_capabilities; }

 private:
  static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
  static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
  void send(const QDBusMessage& message) { m_bus.send(message); }

  QDBusConnection m_bus;
  QStringList m_capabilities;
  bool m_registered = false;
  uint m_lastId = 0;
};

}  // namespace brelmx::testing
