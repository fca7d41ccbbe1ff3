#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "features/assistant/live_chat/live_chat_records.h"
#include "features/support/records/vpn_diagnostics.h"

class QWebSocket;

namespace brelmx {

class Clock;
class ClockTimer;

// The chat with a human agent over the backend's "/ws/chat": one socket, the session the server
// makes (queue, agent, end), the chat's messages in memory and a reconnect after a drop (3 s
// times the attempt, at most 5). Its changes are Qt signals, which listeners take queued.
// Sound forms: the access token goes in the upgrade's "Authorization: Bearer" header, never in
// the address, which is logged masked; a socket that closes before the server's "connected" is
// an error that schedules a reconnect; disconnect forgets the token.
class LiveChatService : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    // The API origin the failover chose last ("https://host"), read at every connect.
    std::function<QString()> apiOrigin;
    Clock& clock;
  };

  static constexpr int kMaxReconnectAttempts = 5;

  explicit LiveChatService(Parts parts, QObject* parent = nullptr);
  ~LiveChatService() override;

  // Over the process-wide REST client's origin and the current clock; made on first use.
  static LiveChatService& instance();

  void setAuthToken(std::optional<QString> token) { m_authToken = std::move(token); }
  bool hasAuthToken() const { return m_authToken.has_value(); }

  // True when the socket was opened, or already is open or opening.
  QCoro::Task<bool> connect(std::optional<qint64> categoryId = std::nullopt,
                            std::optional<QString> subject = std::nullopt,
                            std::optional<VPNDiagnostics> diagnostics = std::nullopt);
  QCoro::Task<void> disconnect();
  QCoro::Task<bool> sendMessage(QString content);
  void sendTypingIndicator(bool isTyping);
  QCoro::Task<void> endChat();

  LiveChatConnectionState connectionState() const { return m_state; }
  const std::optional<LiveChatSession>& currentSession() const { return m_session; }
  const QList<LiveChatMessage>& messages() const { return m_messages; }
  bool isTyping() const { return m_isTyping; }
  int reconnectAttempts() const { return m_reconnectAttempts; }

  // The socket's address for these choices; its query carries the category and the subject.
  QUrl socketUrl(std::optional<qint64> categoryId, const std::optional<QString>& subject) const;

 signals:
  void connectionStateChanged(brelmx::LiveChatConnectionState state);
  void messageAdded(const brelmx::LiveChatMessage& message);
  void sessionChanged();
  void typingChanged(bool isTyping);
  void errorRaised(const QString& message);

 private:
  QCoro::Task<bool> open(std::optional<qint64> categoryId, std::optional<QString> subject,
                         std::optional<VPNDiagnostics> diagnostics, bool reconnecting);
  void setState(LiveChatConnectionState state);
  void emitError(const QString& text);
  bool sendFrame(const nlohmann::ordered_json& frame);
  nlohmann::ordered_json sessionPayload() const;
  void addMessage(LiveChatMessage message);
  void setSession(std::optional<LiveChatSession> session);
  void handleFrame(const QString& text);
  void handleFrameOf(const QString& type, const nlohmann::ordered_json& data);
  void socketClosed();
  void socketFailed(const QString& error);
  void scheduleReconnect();
  void dropSocket();

  std::function<QString()> m_apiOrigin;
  Clock& m_clock;
  std::unique_ptr<ClockTimer> m_pingTimer;
  std::unique_ptr<ClockTimer> m_reconnectTimer;
  QPointer<QWebSocket> m_socket;
  std::optional<QString> m_authToken;
  std::optional<QString> m_sessionId;
  int m_reconnectAttempts = 0;
  LiveChatConnectionState m_state = LiveChatConnectionState::disconnected;
  std::optional<LiveChatSession> m_session;
  QList<LiveChatMessage> m_messages;
  bool m_isTyping = false;
  Logger m_log{QStringLiteral("LiveChat")};
  Lifetime m_lifetime;
};

}  // namespace brelmx
