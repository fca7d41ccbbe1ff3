#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace brelmx {

class Clock;

// In the order of NotificationEvent::Details' alternatives.
enum class NotificationType { forceLogout, deviceKicked, securityAlert, connectionEvent, generic };

struct ForceLogoutEvent {
  std::optional<QString> reason;
  std::optional<QString> kickedBy;
  std::optional<QString> newDeviceInfo;
  bool operator==(const ForceLogoutEvent&) const = default;
};

struct DeviceKickedEvent {
  std::optional<QString> reason;
  std::optional<QString> kickedBy;
  std::optional<QString> message;
  bool operator==(const DeviceKickedEvent&) const = default;
};

struct SecurityAlertEvent {
  QString alertType = QStringLiteral("unknown");
  QString severity = QStringLiteral("medium");
  QString message = QStringLiteral("Security alert");
  bool actionRequired = false;
  bool operator==(const SecurityAlertEvent&) const = default;
};

struct ConnectionEvent {
  QString eventType = QStringLiteral("unknown");
  std::optional<QString> serverName;
  std::optional<QString> protocol;
  bool operator==(const ConnectionEvent&) const = default;
};

struct GenericNotificationEvent {
  QString title = QStringLiteral("Notification");
  QString body;
  // A route name when it starts with "/".
  std::optional<QString> payload;
  bool operator==(const GenericNotificationEvent&) const = default;
};

// A notification from the desktop host or the backend: one of the five kinds with its time.
class NotificationEvent {
 public:
  using Json = nlohmann::ordered_json;
  using Details =
      std::variant<ForceLogoutEvent, DeviceKickedEvent, SecurityAlertEvent, ConnectionEvent, GenericNotificationEvent>;

  NotificationEvent() = default;
  // An invalid timestamp becomes the current time of Clock::current().
  explicit NotificationEvent(Details details, QDateTime timestamp = {});

  NotificationType type() const { return static_cast<NotificationType>(m_details.index()); }
  const QDateTime& timestamp() const { return m_timestamp; }
  const Details& details() const { return m_details; }
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&m_details);
  }

  bool operator==(const NotificationEvent&) const = default;

  // {"type", "timestamp", "data"}: a missing or unreadable time is `now` (invalid: the current
  // time); "data" that is no object, or a field of the wrong type, throws JsonTypeError.
  static NotificationEvent fromJson(const Json& map, const QDateTime& now = {});
  // "data" holds every field of the kind, absent ones as null.
  Json toJson() const;

  // The kind a type word names; anything unknown is generic.
  static NotificationType parseNotificationType(const QString& word);
  // The word toJson writes for a kind.
  static QString typeWord(NotificationType type);

 private:
  QDateTime m_timestamp;
  Details m_details;
};

// Local times without a zone designator, UTC ones ending in "Z", milliseconds kept.
QString isoTimestamp(const QDateTime& time);

}  // namespace brelmx

Q_DECLARE_METATYPE(brelmx::NotificationEvent)
