#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/services/notification_models.h"
#include "core/utils/logger.h"

class QWebSocket;

namespace brelmx {

class ApiDomainFailover;
class Clock;
class ClockTimer;

// Keeps the signed-in client on the backend's notification socket "/ws/notifications" of the
// API origin the failover chose: its own ping/pong heartbeat, reconnects by back-off, and the
// server's messages as NotificationEvents. Everything runs on the UI thread.
class WebSocketNotificationService : public QObject {
  Q_OBJECT

 public:
  // disconnected → connecting → connected; connected → disconnected when the connection ends
  // or is closed, → error on a stream error. Every state but connecting/connected schedules a
  // reconnect while a token is held.
  enum class WebSocketConnectionState { disconnected, connecting, connected, error };
  Q_ENUM(WebSocketConnectionState)

  // The access token as the session holds it now; nothing once signed out.
  using TokenSource = std::function<std::optional<QString>()>;
  // This device's id as the client metadata holds it; may throw.
  using DeviceIdSource = std::function<QCoro::Task<std::optional<QString>>()>;

  static constexpr std::chrono::milliseconds kConnectTimeout{30'000};
  static constexpr std::chrono::milliseconds kHeartbeatInterval{10'000};
  static constexpr std::chrono::milliseconds kPongTimeout{20'000};
  static constexpr std::chrono::milliseconds kLongPause{300'000};
  static constexpr int kAttemptsBeforeLongPause = 10;

  // An empty deviceId reads ClientMetadataService.
  WebSocketNotificationService(ApiDomainFailover& failover, Clock& clock, DeviceIdSource deviceId = {},
                               QObject* parent = nullptr);
  ~WebSocketNotificationService() override;

  WebSocketConnectionState state() const { return m_state; }

  // Keeps the token's source, starts the back-off over and makes one connection attempt; every
  // attempt reads the token anew, so a reconnect after a refresh carries the current one.
  QCoro::Task<void> initialize(TokenSource token);
  // The same over a token that never changes.
  QCoro::Task<void> initialize(QString token);
  // One attempt; nothing without a token or while connecting or connected.
  QCoro::Task<void> connect();
  // Closes the connection and drops the heartbeat and any pending reconnect.
  QCoro::Task<void> disconnect();
  // Forgets the token, then disconnects: nothing reconnects until the next initialize.
  QCoro::Task<void> logout();

  // 2 s doubled per failed attempt, at most 120 s.
  static std::chrono::milliseconds backoffDelay(int attempts);

  // Told after a successful connect and after the server or network ended the connection.
  std::function<void()> onConnected;
  std::function<void()> onDisconnected;

 signals:
  void events(const brelmx::NotificationEvent& event);
  void stateChanged(brelmx::WebSocketNotificationService::WebSocketConnectionState state);

 private:
  using Json = nlohmann::ordered_json;

  QString currentToken() const;
  bool hasToken() const { return !currentToken().isEmpty(); }
  QUrl buildWebSocketUrl() const;
  void updateState(WebSocketConnectionState state);
  void listen(QWebSocket* socket);
  void dropChannel();
  void scheduleReconnect();
  QCoro::Task<void> reconnect();

  void startHeartbeat();
  void stopHeartbeat();
  void heartbeatTick();
  void sendPing();
  void onPong();

  void handleDone();
  void handleError(const QString& error);
  QCoro::Task<void> handleMessage(QString message);
  void handleNotificationMessage(const Json& message);
  QCoro::Task<void> handleForceLogoutMessage(Json message);
  QCoro::Task<void> handleDeviceKickedMessage(Json message);
  void handleSecurityAlertMessage(const Json& message);
  QCoro::Task<bool> isTargetedAtThisDevice(Json payload);

  ApiDomainFailover& m_failover;
  Clock& m_clock;
  DeviceIdSource m_deviceId;
  Logger m_log{QStringLiteral("WebSocketNotificationService")};

  WebSocketConnectionState m_state = WebSocketConnectionState::disconnected;
  TokenSource m_token;
  QPointer<QWebSocket> m_channel;
  // Moves on with every attempt and every disconnect, so a superseded attempt ends quietly.
  quint64 m_connectGeneration = 0;
  int m_reconnectAttempts = 0;
  std::unique_ptr<ClockTimer> m_reconnectTimer;
  std::unique_ptr<ClockTimer> m_heartbeatTimer;
  qint64 m_lastPongMs = 0;
};

}  // namespace brelmx
