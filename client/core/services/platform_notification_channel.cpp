#include "core/services/platform_notification_channel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVariantMap>

#include "core/platform/channel_answers.h"
#include "core/utils/clock.h"
#include "host/channel_registry.h"
#include "host/method_call_handler.h"
#include "host/platform_error.h"

namespace brelmx {

namespace {

const QString kInvalidArgument = QStringLiteral("invalidArgument");

// A member of an argument map: absent when missing or null, a failed call when it is of
// another kind than `type`.
template <typename T>
std::optional<T> memberArg(const QVariantMap& map, const char* key, QMetaType::Type type, const char* expected) {
  const QVariant value = map.value(QString::fromLatin1(key));
  if (!value.isValid() || value.isNull()) return std::nullopt;
  if (value.typeId() != type) {
    throw PlatformError(kInvalidArgument, QStringLiteral("\"%1\" is %2, expected %3")
                                              .arg(QString::fromLatin1(key), QString::fromLatin1(value.typeName()),
                                                   QString::fromLatin1(expected)));
  }
  return value.value<T>();
}

std::optional<QString> textArg(const QVariantMap& map, const char* key) {
  return memberArg<QString>(map, key, QMetaType::QString, "a text");
}

std::optional<bool> flagArg(const QVariantMap& map, const char* key) {
  return memberArg<bool>(map, key, QMetaType::Bool, "a boolean");
}

}  // namespace

// Kept by the registry; the channel may go first.
class PlatformNotificationChannel::Handler final : public MethodCallHandler {
 public:
  explicit Handler(PlatformNotificationChannel* channel) : m_channel(channel) {}
  QCoro::Task<QVariant> handle(QString method, QVariant arguments) override {
    if (m_channel) m_channel->handleMethodCall(method, arguments);
    co_return QVariant();
  }

 private:
  QPointer<PlatformNotificationChannel> m_channel;
};

PlatformNotificationChannel::PlatformNotificationChannel(ChannelRegistry& registry, Clock& clock, QObject* parent)
    : QObject(parent), m_registry(registry), m_clock(clock) {}

PlatformNotificationChannel::~PlatformNotificationChannel() {
  if (m_isInitialized) m_registry.setMethodHandler(QString::fromLatin1(kChannel), nullptr);
}

void PlatformNotificationChannel::initialize() {
  if (m_isInitialized) {
    m_log.info(QStringLiteral("Already initialised"));
    return;
  }
  m_registry.setMethodHandler(QString::fromLatin1(kChannel), std::make_shared<Handler>(this));
  m_isInitialized = true;
}

void PlatformNotificationChannel::handleMethodCall(const QString& method, const QVariant& arguments) {
  const QVariantMap map = arguments.toMap();
  const QDateTime now = m_clock.now();
  if (method == QLatin1String("onForceLogout")) {
    emit events(NotificationEvent(
        ForceLogoutEvent{textArg(map, "reason"), textArg(map, "kickedBy"), textArg(map, "newDeviceInfo")}, now));
  } else if (method == QLatin1String("onDeviceKicked")) {
    emit events(
        NotificationEvent(DeviceKickedEvent{textArg(map, "reason"), textArg(map, "kickedBy"), textArg(map, "message")}, now));
  } else if (method == QLatin1String("onSecurityAlert")) {
    SecurityAlertEvent alert;
    alert.alertType = textArg(map, "alertType").value_or(alert.alertType);
    alert.message = textArg(map, "message").value_or(alert.message);
    alert.severity = textArg(map, "severity").value_or(alert.severity);
    alert.actionRequired = flagArg(map, "actionRequired").value_or(alert.actionRequired);
    emit events(NotificationEvent(alert, now));
  } else if (method == QLatin1String("onTokenRefresh")) {
    handleTokenRefresh(arguments);
  } else if (method == QLatin1String("onNotification")) {
    if (!ChannelAnswers::isMap(arguments)) return;
    if (map.contains(QStringLiteral("type"))) {
      const QByteArray document = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
      try {
        emit events(NotificationEvent::fromJson(NotificationEvent::Json::parse(document.toStdString()), now));
      } catch (const std::exception& e) {
        throw PlatformError(kInvalidArgument, QString::fromUtf8(e.what()));
      }
      return;
    }
    GenericNotificationEvent generic;
    generic.title = textArg(map, "title").value_or(generic.title);
    generic.body = textArg(map, "body").value_or(generic.body);
    generic.payload = textArg(map, "payload");
    emit events(NotificationEvent(generic, now));
  } else {
    m_log.warning(QStringLiteral("Unknown notification method: %1").arg(method));
  }
}

void PlatformNotificationChannel::handleTokenRefresh(const QVariant& arguments) {
  const std::optional<QString> token = ChannelAnswers::isMap(arguments)           ? textArg(arguments.toMap(), "token")
                                       : arguments.typeId() == QMetaType::QString ? arguments.toString()
                                                                                  : std::optional<QString>();
  if (!token || token->isEmpty()) {
    m_log.warning(QStringLiteral("Token refresh without a token, dropped"));
    return;
  }
  m_log.info(QStringLiteral("Push token refreshed (%1 characters)").arg(token->size()));
  if (onTokenRefresh) onTokenRefresh(*token);
}

}  // namespace brelmx
