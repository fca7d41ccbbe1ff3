/*
 * Converts notifications between JSON and a typed event. On reading, the type word picks the kind,
 * and the kind decides which fields of "data" are read into which variant alternative. On writing,
 * the variant is visited and typeWord supplies a word that parses back to the same kind. The kind
 * is not stored separately: it is the variant's index, so the enum and the alternatives have to
 * keep the same order.
 */
#include "core/services/notification_models.h"

#include <array>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

using Json = NotificationEvent::Json;

// One kind with the lower-case words that name it; unused places are nullptr, which the lookup
// skips.
struct TypeWords {
  NotificationType type;
  std::array<const char*, 3> words;
};

// Tried in this order, after the one upper-case word that means a forced sign-out.
constexpr std::array<TypeWords, 4> kLowerCaseWords{{
    {NotificationType::forceLogout, {"force_logout", "forcelogout", "device_kicked_new_login"}},
    {NotificationType::deviceKicked, {"device_kicked", "devicekicked", nullptr}},
    {NotificationType::securityAlert, {"security_alert", "securityalert", nullptr}},
    {NotificationType::connectionEvent, {"connection_event", "vpn_connected", "vpn_disconnected"}},
}};

// Missing and unparsable times both come back as an invalid QDateTime, which fromJson then
// replaces.
QDateTime readTimestamp(const Json& map) {
  const std::optional<QString> text = JsonReader(map).text({"timestamp"});
  if (!text) return {};
  return QDateTime::fromString(*text, Qt::ISODateWithMs);
}

// Each case has to return the alternative that belongs to its type, because the event later
// derives its type from what is stored here.
NotificationEvent::Details readDetails(NotificationType type, const Json& data) {
  const JsonReader in(data);
  switch (type) {
    case NotificationType::forceLogout:
      // Filled by position, and all three fields have the same type, so a swapped pair would still
      // compile.
      return ForceLogoutEvent{in.text({"reason"}), in.text({"kickedBy"}), in.text({"newDeviceInfo"})};
    case NotificationType::deviceKicked:
      return DeviceKickedEvent{in.text({"reason"}), in.text({"kickedBy"}), in.text({"message"})};
    case NotificationType::securityAlert: {
      SecurityAlertEvent alert;
      // The fallback is the member's own initial value, so defaults such as "unknown" and "medium"
      // are kept in the struct alone.
      alert.alertType = in.text({"alertType"}).value_or(alert.alertType);
      alert.severity = in.text({"severity"}).value_or(alert.severity);
      alert.message = in.text({"message"}).value_or(alert.message);
      alert.actionRequired = in.flag({"actionRequired"}).value_or(alert.actionRequired);
      return alert;
    }
    case NotificationType::connectionEvent: {
      ConnectionEvent event;
      event.eventType = in.text({"eventType"}).value_or(event.eventType);
      event.serverName = in.text({"serverName"});
      event.protocol = in.text({"protocol"});
      return event;
    }
    case NotificationType::generic:
      break;
  }
  GenericNotificationEvent generic;
  generic.title = in.text({"title"}).value_or(generic.title);
  generic.body = in.text({"body"}).value_or(generic.body);
  generic.payload = in.text({"payload"});
  return generic;
}

// One overload for each alternative of Details; std::visit does not compile if a new kind is added
// without one.
struct DataWriter {
  Json operator()(const ForceLogoutEvent& e) const {
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    return {{"reason", toJsonOrNull(e.reason)},
            {"kickedBy", toJsonOrNull(e.kickedBy)},
            {"newDeviceInfo", toJsonOrNull(e.newDeviceInfo)}};
  }
  Json operator()(const DeviceKickedEvent& e) const {
    return {{"reason", toJsonOrNull(e.reason)},
            {"kickedBy", toJsonOrNull(e.kickedBy)},
            {"message", toJsonOrNull(e.message)}};
  }
  Json operator()(const SecurityAlertEvent& e) const {
    return {{"alertType", e.alertType.toStdString()},
            {"severity", e.severity.toStdString()},
            {"message", e.message.toStdString()},
            {"actionRequired", e.actionRequired}};
  }
  Json operator()(const ConnectionEvent& e) const {
    return {{"eventType", e.eventType.toStdString()},
            {"serverName", toJsonOrNull(e.serverName)},
            {"protocol", toJsonOrNull(e.protocol)}};
  }
  Json operator()(const GenericNotificationEvent& e) const {
    return {{"title", e.title.toStdString()}, {"body", e.body.toStdString()}, {"payload", toJsonOrNull(e.payload)}};
  }
};

}  // namespace

NotificationEvent::NotificationEvent(Details details, QDateTime timestamp)
    : m_timestamp(timestamp.isValid() ? std::move(timestamp) : Clock::current().now()), m_details(std::move(details)) {}

NotificationType NotificationEvent::parseNotificationType(const QString& word) {
  // Has to be tested before lower-casing: "DEVICE_KICKED" means a forced sign-out, while
  // "device_kicked" and "Device_Kicked" mean deviceKicked.
  if (word == QLatin1String("DEVICE_KICKED")) return NotificationType::forceLogout;
  const QString lower = word.toLower();
  for (const TypeWords& row : kLowerCaseWords) {
    for (const char* candidate : row.words) {
      if (candidate && lower == QLatin1String(candidate)) return row.type;
    }
  }
  return NotificationType::generic;
}

QString NotificationEvent::typeWord(NotificationType type) {
  switch (type) {
    case NotificationType::forceLogout:
      return QStringLiteral("force_logout");
    case NotificationType::deviceKicked:
      return QStringLiteral("device_kicked");
    case NotificationType::securityAlert:
      return QStringLiteral("security_alert");
    case NotificationType::connectionEvent:
      return QStringLiteral("connection_event");
    case NotificationType::generic:
      break;
  }
  // "generic" is in no row of the word table; it reads back correctly because unknown words fall
  // through to generic.
  return QStringLiteral("generic");
}

NotificationEvent NotificationEvent::fromJson(const Json& map, const QDateTime& now) {
  const JsonReader in(map);
  const NotificationType type = parseNotificationType(in.text({"type"}).value_or(QStringLiteral("generic")));
  QDateTime timestamp = readTimestamp(map);
  // If `now` is invalid as well, the constructor puts in the clock's time, so the event ends up
  // with a valid one.
  if (!timestamp.isValid()) timestamp = now;
  const Json* data = in.find({"data"});
  // Without "data" an empty object is read, which leaves every field of the kind at its default or
  // absent.
  return NotificationEvent(readDetails(type, data ? *data : Json::object()), timestamp);
}

NotificationEvent::Json NotificationEvent::toJson() const {
  return {{"type", typeWord(type()).toStdString()},
          {"timestamp", isoTimestamp(m_timestamp).toStdString()},
          {"data", std::visit(DataWriter{}, m_details)}};
}

QString isoTimestamp(const QDateTime& time) {
  // Local 09:30:05.042 ends in "T09:30:05.042", and the same reading in UTC ends in
  // "T09:30:05.042Z". Read back by readTimestamp, a text without a designator counts as local time
  // again.
  if (time.timeSpec() == Qt::LocalTime) {
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  }
  return time.toString(Qt::ISODateWithMs);
}

}  // namespace brelmx
