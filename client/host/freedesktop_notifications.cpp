/*
 * Sends notifications over D-Bus and turns the server's signals back into activations.
 * initialize() has to come first, since it connects the signals and learns whether bodies need
 * escaping; show() throws until the signals are connected. Two maps, kept in step, link the
 * caller's ids with the server's: show() fills them and the close signal empties them. Failures
 * reach the awaiting caller as std::runtime_error.
 */
#include "host/freedesktop_notifications.h"

#include <QCoroDBusPendingReply>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>
#include <stdexcept>

namespace brelmx {

namespace {

// The action key the notification specification reserves for a click on the notification itself;
// show() sends it and onActionInvoked() accepts no other.
const QString kDefaultAction = QStringLiteral("default");
// The server picks how long a notification stays.
constexpr int kServerTimeout = -1;

[[noreturn]] void failNotification(const QString& step, const QString& cause) {
  throw std::runtime_error(QStringLiteral("%1: %2").arg(step, cause).toStdString());
}

// The texts are the backend's: a server that reads markup in the body gets its characters as
// entities, so no link or image of theirs is laid out. The summary is plain text for every server.
QString bodyFor(const QString& text, bool serverReadsMarkup) { return serverReadsMarkup ? text.toHtmlEscaped() : text; }

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus, QString appName, QObject* parent)
    : DesktopNotifications(parent), m_bus(std::move(bus)), m_appName(std::move(appName)) {}

QCoro::Task<void> FreedesktopNotifications::initialize(QString defaultActionLabel) {
  if (!m_bus.isConnected()) failNotification(QStringLiteral("notifications"), QStringLiteral("no session bus"));
  m_defaultActionLabel = std::move(defaultActionLabel);
  const QString service = QString::fromLatin1(kService);
  const QString path = QString::fromLatin1(kPath);
  const QString interface = QString::fromLatin1(kInterface);
  // A repeated call skips the connections, which would otherwise deliver each signal twice, but
  // still takes the new label and asks for the capabilities again.
  if (!m_initialized) {
    const bool invoked = m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                                       SLOT(onActionInvoked(uint, QString)));
    const bool closed = m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                                      SLOT(onNotificationClosed(uint, uint)));
    if (!invoked || !closed) failNotification(QStringLiteral("notifications"), m_bus.lastError().message());
    m_initialized = true;
  }
  // A desktop without a notification server says so here rather than at the first pop-up.
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
  QDBusPendingReply<QStringList> reply = m_bus.asyncCall(call, kCallTimeoutMs);
  co_await reply;
  if (reply.isError()) failNotification(QStringLiteral("notification server"), reply.error().message());
  m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
}


QCoro::Task<void> FreedesktopNotifications::show(int id, QString title, QString body, std::optional<QString> payload) {
  if (!m_initialized) failNotification(QStringLiteral("show notification"), QStringLiteral("not initialised"));
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                     QString::fromLatin1(kInterface), QStringLiteral("Notify"));
  // Zero asks the server for a new notification; an id still on screen passes its server id, so
  // the new text replaces the old pop-up.
  const uint replaces = m_serverIds.value(id, 0);
  call << m_appName << replaces << QString() << title << bodyFor(body, m_bodyMarkup) << QStringList{kDefaultAction, m_defaultActionLabel}
       << QVariantMap() << kServerTimeout;
  QDBusPendingReply<uint> reply = m_bus.asyncCall(call, kCallTimeoutMs);
  // The object may be destroyed while the call is pending, so members are touched only after this
  // pointer is checked.
  const QPointer<FreedesktopNotifications> self(this);
  co_await reply;
  if (reply.isError()) failNotification(QStringLiteral("show notification"), reply.error().message());
  if (!self) co_return;
  const uint serverId = reply.value();
  // If id 7 was on screen as 41 and the server answers 42, entry 41 has to go: its later close
  // signal would otherwise remove the mapping from 7 to 42.
  if (replaces != 0 && replaces != serverId) m_shown.remove(replaces);
  m_shown.insert(serverId, Shown{id, payload.value_or(QString())});
  m_serverIds.insert(id, serverId);
}

void FreedesktopNotifications::onActionInvoked(uint serverId, const QString& actionKey) {
  const auto it = m_shown.constFind(serverId);
  // Other programs' notifications share the signal.
  if (it == m_shown.constEnd() || actionKey != kDefaultAction) return;
  emit activated(it->payload);
}

void FreedesktopNotifications::onNotificationClosed(uint serverId, uint) {
  const auto it = m_shown.constFind(serverId);
  if (it == m_shown.constEnd()) return;
  // The id is read from the entry, so this comes before the erase that invalidates the iterator.
  m_serverIds.remove(it->id);
  m_shown.erase(it);
}

}  // namespace brelmx
