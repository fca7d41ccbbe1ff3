#include "core/services/websocket_notification_service.h"

#include <QCoroSignal>
#include <QNetworkRequest>
#include <QWebSocket>
#include <algorithm>

#include "core/network/api_domain_failover.h"
#include "core/services/client_metadata_service.h"
#include "core/utils/clock.h"
#include "core/utils/completion_wait.h"
#include "core/utils/json_reader.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;
using State = WebSocketNotificationService::WebSocketConnectionState;

const QString kSocketPath = QStringLiteral("/ws/notifications");
const QByteArray kSocketUserAgent = QByteArrayLiteral("BrelmVPN-Desktop/1.0");
constexpr qint64 kBaseDelayMs = 2'000;
constexpr qint64 kMaxDelayMs = 120'000;

QString stateName(State state) {
  switch (state) {
    case State::disconnected:
      return QStringLiteral("disconnected");
    case State::connecting:
      return QStringLiteral("connecting");
    case State::connected:
      return QStringLiteral("connected");
    case State::error:
      break;
  }
  return QStringLiteral("error");
}

QCoro::Task<std::optional<QString>> metadataDeviceId() {
  const ClientMetadataInput metadata = co_await ClientMetadataService::collect();
  std::optional<QString> id = metadata.deviceId;
  co_return id;
}

// The keys of a kick or alert: its "payload" object, or the message itself without one.
const Json& payloadOf(const Json& message) {
  const auto it = message.find("payload");
  return it != message.end() && it->is_object() ? *it : message;
}

// A key of the payload, else the same key at the top level of the message.
std::optional<QString> messageText(const Json& message, const char* key) {
  if (std::optional<QString> inPayload = JsonReader(payloadOf(message)).text({key})) return inPayload;
  return JsonReader(message).text({key});
}

std::optional<bool> messageFlag(const Json& message, const char* key) {
  if (std::optional<bool> inPayload = JsonReader(payloadOf(message)).flag({key})) return inPayload;
  return JsonReader(message).flag({key});
}

// What an attempt to open the socket came to.
struct OpenOutcome {
  SharedCompletion done;
  bool opened = false;
  QString error;
};

}  // namespace

WebSocketNotificationService::WebSocketNotificationService(ApiDomainFailover& failover, Clock& clock,
                                                           DeviceIdSource deviceId, QObject* parent)
    : QObject(parent),
      m_failover(failover),
      m_clock(clock),
      m_deviceId(deviceId ? std::move(deviceId) : DeviceIdSource(metadataDeviceId)),
      m_reconnectTimer(clock.createTimer()),
      m_heartbeatTimer(clock.createTimer()) {
  m_reconnectTimer->setSingleShot(true);
  QObject::connect(m_reconnectTimer.get(), &ClockTimer::timeout, this, [this] { reconnect(); });
  QObject::connect(m_heartbeatTimer.get(), &ClockTimer::timeout, this, &WebSocketNotificationService::heartbeatTick);
}

WebSocketNotificationService::~WebSocketNotificationService() { dropChannel(); }

std::chrono::milliseconds WebSocketNotificationService::backoffDelay(int attempts) {
  const int doublings = std::clamp(attempts, 0, 16);
  return std::chrono::milliseconds(std::clamp(kBaseDelayMs << doublings, kBaseDelayMs, kMaxDelayMs));
}

QCoro::Task<void> WebSocketNotificationService::initialize(TokenSource token) {
  m_token = std::move(token);
  m_reconnectAttempts = 0;
  co_await connect();
}

QCoro::Task<void> WebSocketNotificationService::initialize(QString token) {
  TokenSource fixed = [token] { return std::optional<QString>(token); };
  co_await initialize(std::move(fixed));
}

QString WebSocketNotificationService::currentToken() const { return m_token ? m_token().value_or(QString()) : QString(); }

QUrl WebSocketNotificationService::buildWebSocketUrl() const {
  const QUrl api(m_failover.currentBaseUrl());
  QUrl url;
  url.setScheme(api.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
  url.setHost(api.host());
  url.setPort(api.port());
  url.setPath(kSocketPath);
  // Encoded whole, so a token holding "&", "=" or "+" reaches the server as it is.
  url.setQuery(QStringLiteral("token=") + QString::fromLatin1(QUrl::toPercentEncoding(currentToken())),
               QUrl::StrictMode);
  return url;
}

QCoro::Task<void> WebSocketNotificationService::connect() {
  if (!hasToken()) {
    m_log.warning(QStringLiteral("No auth token, not connecting to the notification socket"));
    co_return;
  }
  if (m_state == State::connecting || m_state == State::connected) co_return;
  updateState(State::connecting);

  const QUrl url = buildWebSocketUrl();
  QUrl shown = url;
  shown.setQuery(QStringLiteral("token=***"));
  m_log.info(QStringLiteral("Connecting to %1").arg(shown.toString()));

  dropChannel();
  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  m_channel = socket;
  const quint64 generation = ++m_connectGeneration;
  auto outcome = std::make_shared<OpenOutcome>();
  QObject::connect(socket, &QWebSocket::connected, &outcome->done, [outcome] {
    outcome->opened = true;
    outcome->done.complete();
  });
  QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), &outcome->done,
                   [outcome, socket] {
                     outcome->error = socket->errorString();
                     outcome->done.complete();
                   });
  QObject::connect(socket, &QWebSocket::disconnected, &outcome->done, [outcome] {
    if (outcome->error.isEmpty()) outcome->error = QStringLiteral("connection closed during the handshake");
    outcome->done.complete();
  });
  // Frames that come with the handshake's answer are read before this coroutine resumes.
  QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                   [this](const QString& message) { handleMessage(message); });
  QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& message) {
    m_log.warning(QStringLiteral("Unknown message type: binary (%1 bytes)").arg(message.size()));
  });
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", kSocketUserAgent);
  socket->open(request);

  const QPointer<WebSocketNotificationService> self(this);
  co_await waitAtMost(outcome->done, m_clock, kConnectTimeout);
  // A disconnect, or the service going away, took this attempt over.
  if (!self || generation != m_connectGeneration) co_return;
  QObject::disconnect(socket, nullptr, &outcome->done, nullptr);

  if (!outcome->opened) {
    const QString reason = outcome->error.isEmpty()
                               ? QStringLiteral("no answer within %1s").arg(kConnectTimeout.count() / 1000)
                               : outcome->error;
    m_log.error(QStringLiteral("Notification socket connection failed: %1").arg(reason));
    dropChannel();
    updateState(State::disconnected);
    scheduleReconnect();
    co_return;
  }
  listen(socket);
  updateState(State::connected);
  m_reconnectAttempts = 0;
  startHeartbeat();
  if (onConnected) onConnected();
  // Ended while this coroutine waited to resume: its end was not heard yet.
  if (m_channel == socket && socket->state() != QAbstractSocket::ConnectedState) handleDone();
}

// The end and the errors of an open connection; its messages are heard from the start.
void WebSocketNotificationService::listen(QWebSocket* socket) {
  QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                   [this, socket] { handleError(socket->errorString()); });
  QObject::connect(socket, &QWebSocket::disconnected, this, &WebSocketNotificationService::handleDone);
}

void WebSocketNotificationService::dropChannel() {
  QWebSocket* socket = m_channel.data();
  m_channel.clear();
  if (!socket) return;
  QObject::disconnect(socket, nullptr, this, nullptr);
  if (socket->state() == QAbstractSocket::ConnectedState) {
    // Let the close handshake finish; the socket goes once it has.
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    socket->close();
    socket->setParent(nullptr);
  } else {
    socket->abort();
    socket->deleteLater();
  }
}

QCoro::Task<void> WebSocketNotificationService::disconnect() {
  m_reconnectTimer->stop();
  stopHeartbeat();
  ++m_connectGeneration;
  dropChannel();
  updateState(State::disconnected);
  co_return;
}

QCoro::Task<void> WebSocketNotificationService::logout() {
  m_token = nullptr;
  co_await disconnect();
}

void WebSocketNotificationService::updateState(State state) {
  if (state == m_state) return;
  m_log.info(QStringLiteral("State %1 -> %2").arg(stateName(m_state), stateName(state)));
  m_state = state;
  emit stateChanged(state);
}

void WebSocketNotificationService::scheduleReconnect() {
  if (!hasToken()) return;
  m_reconnectTimer->stop();
  if (m_reconnectAttempts >= kAttemptsBeforeLongPause) {
    m_log.warning(QStringLiteral("%1 reconnect attempts failed, pausing for %2s")
                      .arg(m_reconnectAttempts)
                      .arg(kLongPause.count() / 1000));
    m_reconnectAttempts = 0;
    updateState(State::disconnected);
    m_reconnectTimer->start(kLongPause);
    return;
  }
  const std::chrono::milliseconds delay = backoffDelay(m_reconnectAttempts);
  ++m_reconnectAttempts;
  m_log.info(QStringLiteral("Scheduling reconnect attempt %1 in %2s").arg(m_reconnectAttempts).arg(delay.count() / 1000));
  m_reconnectTimer->start(delay);
}

QCoro::Task<void> WebSocketNotificationService::reconnect() {
  co_await disconnect();
  co_await connect();
}

void WebSocketNotificationService::startHeartbeat() {
  stopHeartbeat();
  m_lastPongMs = m_clock.monotonicMs();
  sendPing();
  m_heartbeatTimer->start(kHeartbeatInterval);
}

void WebSocketNotificationService::stopHeartbeat() { m_heartbeatTimer->stop(); }

void WebSocketNotificationService::heartbeatTick() {
  if (m_state != State::connected) {
    stopHeartbeat();
    return;
  }
  const qint64 silentMs = m_clock.monotonicMs() - m_lastPongMs;
  if (silentMs > kPongTimeout.count()) {
    m_log.warning(QStringLiteral("No pong received in %1s, reconnecting...").arg(silentMs / 1000));
    reconnect();
    return;
  }
  sendPing();
}

void WebSocketNotificationService::sendPing() {
  if (!m_channel || m_state != State::connected) return;
  const Json ping{{"type", "ping"}, {"timestamp", isoTimestamp(m_clock.now().toUTC()).toStdString()}};
  if (m_channel->sendTextMessage(QString::fromStdString(ping.dump())) <= 0) {
    m_log.warning(QStringLiteral("Failed to send ping: %1").arg(m_channel->errorString()));
  }
}

void WebSocketNotificationService::onPong() { m_lastPongMs = m_clock.monotonicMs(); }

void WebSocketNotificationService::handleDone() {
  m_log.warning(QStringLiteral("Notification socket closed by the server or the network"));
  stopHeartbeat();
  updateState(State::disconnected);
  if (onDisconnected) onDisconnected();
  scheduleReconnect();
}

void WebSocketNotificationService::handleError(const QString& error) {
  m_log.error(QStringLiteral("Notification socket error: %1").arg(error));
  updateState(State::error);
  scheduleReconnect();
}

QCoro::Task<void> WebSocketNotificationService::handleMessage(QString message) {
  if (message == QLatin1String("pong")) {
    onPong();
    co_return;
  }
  try {
    Json parsed = Json::parse(message.toStdString());
    if (!parsed.is_object()) throw JsonTypeError(std::string("expected a JSON object, got ") + parsed.type_name());
    const auto typeIt = parsed.find("type");
    const QString type =
        typeIt != parsed.end() && typeIt->is_string() ? QString::fromStdString(typeIt->get<std::string>()) : QString();
    if (type == QLatin1String("connected")) {
      m_log.info(QStringLiteral("Notification socket welcomed us"));
    } else if (type == QLatin1String("pong")) {
      onPong();
    } else if (type == QLatin1String("force_logout") || type == QLatin1String("DEVICE_KICKED")) {
      co_await handleForceLogoutMessage(std::move(parsed));
    } else if (type == QLatin1String("device_kicked")) {
      co_await handleDeviceKickedMessage(std::move(parsed));
    } else if (type == QLatin1String("security_alert")) {
      handleSecurityAlertMessage(parsed);
    } else if (type == QLatin1String("notification")) {
      handleNotificationMessage(parsed);
    } else {
      m_log.info(QStringLiteral("Unknown message type: %1")
                     .arg(typeIt != parsed.end() ? JsonReader::textForm(*typeIt) : QStringLiteral("none")));
      handleNotificationMessage(parsed);
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Error parsing WebSocket message: %1").arg(QString::fromUtf8(e.what())));
  }
}

void WebSocketNotificationService::handleNotificationMessage(const Json& message) {
  try {
    emit events(NotificationEvent::fromJson(message, m_clock.now()));
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not parse notification: %1").arg(QString::fromUtf8(e.what())));
  }
}

QCoro::Task<void> WebSocketNotificationService::handleForceLogoutMessage(Json message) {
  const bool targeted = co_await isTargetedAtThisDevice(payloadOf(message));
  if (!targeted) {
    m_log.info(QStringLiteral("Forced sign-out for another device ignored"));
    co_return;
  }
  emit events(NotificationEvent(ForceLogoutEvent{messageText(message, "reason"), messageText(message, "kicked_by"),
                                                 JsonReader(payloadOf(message)).text({"new_device_info"})},
                                m_clock.now()));
}

QCoro::Task<void> WebSocketNotificationService::handleDeviceKickedMessage(Json message) {
  const bool targeted = co_await isTargetedAtThisDevice(payloadOf(message));
  if (!targeted) {
    m_log.info(QStringLiteral("Device kick for another device ignored"));
    co_return;
  }
  emit events(NotificationEvent(DeviceKickedEvent{messageText(message, "reason"), messageText(message, "kicked_by"),
                                                  messageText(message, "message")},
                                m_clock.now()));
}

void WebSocketNotificationService::handleSecurityAlertMessage(const Json& message) {
  SecurityAlertEvent alert;
  alert.alertType = messageText(message, "alert_type").value_or(alert.alertType);
  alert.message = messageText(message, "message").value_or(alert.message);
  alert.severity = messageText(message, "severity").value_or(alert.severity);
  alert.actionRequired = messageFlag(message, "action_required").value_or(alert.actionRequired);
  emit events(NotificationEvent(alert, m_clock.now()));
}

QCoro::Task<bool> WebSocketNotificationService::isTargetedAtThisDevice(Json payload) {
  const std::optional<QString> target = JsonReader(payload).text({"target_device_id"});
  if (!target || target->isEmpty()) co_return true;
  try {
    const std::optional<QString> own = co_await m_deviceId();
    if (!own) co_return true;
    const bool same = *own == *target;
    m_log.info(QStringLiteral("Target device %1, this device %2: %3")
                   .arg(*target, *own, same ? QStringLiteral("ours") : QStringLiteral("not ours")));
    co_return same;
  } catch (const std::exception& e) {
    m_log.warning(
        QStringLiteral("Failed to check device ID, processing kick to be safe: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return true;
}

}  // namespace brelmx
