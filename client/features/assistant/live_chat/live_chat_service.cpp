/*
 * Runs one support chat over a web socket. open() builds the address, wires the socket's signals
 * and starts it; frames then pass through handleFrame to handleFrameOf, which updates the session,
 * messages, typing and state and signals the listeners. Only the server's "connected" frame makes
 * the state connected, and sending a message needs that state plus the id from "session_created".
 * A lost socket leads through socketClosed or socketFailed to scheduleReconnect, whose timer calls
 * open() again while session and messages stay. disconnect() clears all of it, the token included,
 * so setAuthToken has to come before the next connect().
 */
#include "features/assistant/live_chat/live_chat_service.h"

#include <QNetworkRequest>
#include <QUrlQuery>
#include <QWebSocket>
#include <QCoroSignal>

#include "core/di/service_locator.h"
#include "core/network/failover_service.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "core/utils/log_masking.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::chrono::seconds kPingInterval{30};
constexpr std::chrono::seconds kReconnectStep{3};
// How long a disconnect waits for the server to answer the close.
constexpr std::chrono::seconds kCloseWait{2};

// Writes local time without a zone offset, the milliseconds padded to three digits: 7 ms past a
// second ends in ".007".
QString localIsoText(const QDateTime& now) {
  return now.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The data of a server frame: its "payload" when it has one, else the frame itself.
const Json& dataOf(const Json& frame) {
  // The returned reference points into `frame`, so the caller must keep the frame alive while it
  // reads the data.
  const auto payload = frame.find("payload");
  return payload != frame.end() && payload->is_object() ? *payload : frame;
}

}  // namespace

LiveChatService::LiveChatService(Parts parts, QObject* parent)
    : QObject(parent), m_apiOrigin(std::move(parts.apiOrigin)), m_clock(parts.clock) {}

LiveChatService::~LiveChatService() {
  // Ended first, so a disconnect() still waiting for the close learns that the service is gone and
  // touches no member.
  m_lifetime.end();
  dropSocket();
}

LiveChatService& LiveChatService::instance() {
  // Never deleted, so it lives until the process ends and takes no part in static destruction. The
  // origin function runs again for each connect and prefers a registered FailoverService to the
  // REST client's base URL.
  static LiveChatService* service = new LiveChatService(Parts{
      [] {
        if (serviceLocator.isRegistered<FailoverService>()) return serviceLocator.get<FailoverService>().currentBaseUrl();
        return RestApiClient::instance().baseUrl();
      },
      Clock::current()});
  return *service;
}

// Takes only scheme, host and port from the origin and drops its path. https becomes wss and any
// other scheme ws. Category 7 with the subject "a&b" gives the query
// "category_id=7&subject=a%26b"; with neither there is no query.
QUrl LiveChatService::socketUrl(std::optional<qint64> categoryId, const std::optional<QString>& subject) const {
  const QUrl api(m_apiOrigin());
  QUrl url;
  url.setScheme(api.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
  url.setHost(api.host());
  // An origin without a port reports -1, and setting -1 leaves the port out here too.
  url.setPort(api.port());
  url.setPath(QStringLiteral("/ws/chat"));
  // Each value encoded whole, so "&", "=", "+" and "#" in a subject arrive as typed.
  QStringList query;
  if (categoryId) query << QStringLiteral("category_id=") + QString::number(*categoryId);
  if (subject) query << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(*subject));
  if (!query.isEmpty()) url.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
  return url;
}

void LiveChatService::setState(LiveChatConnectionState state) {
  m_state = state;
  emit connectionStateChanged(state);
}

void LiveChatService::emitError(const QString& text) { emit errorRaised(text); }

QCoro::Task<bool> LiveChatService::connect(std::optional<qint64> categoryId, std::optional<QString> subject,
                                           std::optional<VPNDiagnostics> diagnostics) {
  return open(categoryId, std::move(subject), std::move(diagnostics), false);
}

// There is no co_await in here, so it runs to its end within the call. True does not mean that the
// server accepted the chat: that outcome arrives later as a state change.
QCoro::Task<bool> LiveChatService::open(std::optional<qint64> categoryId, std::optional<QString> subject,
                                        std::optional<VPNDiagnostics> diagnostics, bool reconnecting) {
  if (!m_authToken) {
    emitError(QStringLiteral("Not authenticated"));
    co_return false;
  }
  if (m_state == LiveChatConnectionState::connecting || m_state == LiveChatConnectionState::connected) {
    m_log.info(QStringLiteral("Already connecting or connected"));
    co_return true;
  }
  // Set before the socket opens, so socketClosed can tell a failed attempt from the loss of a
  // working chat.
  setState(LiveChatConnectionState::connecting);
  // A retry keeps its count; resetting it here as well would mean the limit in scheduleReconnect
  // is never reached.
  if (!reconnecting) m_reconnectAttempts = 0;
  const QUrl url = socketUrl(categoryId, subject);
  QUrl shown = url;
  // The query carries the user's subject, so it is cut off before the address is logged.
  shown.setQuery(QString());
  m_log.info(maskLogSecrets(QStringLiteral("Connecting to ") + shown.toString()));

  dropSocket();
  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  m_socket = socket;
  // Written with QObject:: because this class's own connect() hides the inherited one.
  QObject::connect(socket, &QWebSocket::textMessageReceived, this, &LiveChatService::handleFrame);
  QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [this] {
    m_log.warning(QStringLiteral("Error parsing message: a binary message, not text"));
  });
  QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, [this, socket] {
    // A late signal from a socket that is no longer the current one must not change the state.
    if (socket == m_socket) socketFailed(socket->errorString());
  });
  QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
    if (socket == m_socket) socketClosed();
  });
  if (diagnostics) {
    const QString init =
        QString::fromStdString(Json{{"type", "init"}, {"diagnostics", diagnostics->toJson()}}.dump());
    // The socket is its own context, so this connection ends with it. The init frame goes out as
    // soon as the socket opens, without waiting for the server's "connected" frame.
    QObject::connect(socket, &QWebSocket::connected, socket, [socket, init] { socket->sendTextMessage(init); });
  }
  QNetworkRequest request(url);
  request.setRawHeader("Authorization", "Bearer " + m_authToken->toUtf8());
  socket->open(request);

  // Replacing the pointer destroys the former timer, so one ping timer exists at a time. It keeps
  // ticking after a drop, and the state check in the callback turns those ticks into nothing.
  m_pingTimer = m_clock.createTimer();
  QObject::connect(m_pingTimer.get(), &ClockTimer::timeout, this, [this] {
    if (m_state == LiveChatConnectionState::connected) sendFrame(Json{{"type", "ping"}});
  });
  m_pingTimer->start(kPingInterval);
  co_return true;
}

bool LiveChatService::sendFrame(const Json& frame) {
  // Also covers the wait inside disconnect(), when m_socket is already null though the socket
  // still lives.
  if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) return false;
  const qint64 sent = m_socket->sendTextMessage(QString::fromStdString(frame.dump()));
  if (sent <= 0) {
    m_log.warning(QStringLiteral("Error sending message: the socket took nothing"));
    return false;
  }
  return true;
}

// The id is kept as text but sent as a number: "42" goes out as 42, and a text that is no whole
// number as 0.
Json LiveChatService::sessionPayload() const {
  bool ok = false;
  const qint64 id = m_sessionId.value_or(QString()).toLongLong(&ok);
  return Json{{"session_id", ok ? id : 0}};
}

void LiveChatService::addMessage(LiveChatMessage message) {
  m_messages.append(message);
  emit messageAdded(message);
}

void LiveChatService::setSession(std::optional<LiveChatSession> session) {
  m_session = std::move(session);
  emit sessionChanged();
}

void LiveChatService::handleFrame(const QString& text) {
  // An unreadable frame is logged and dropped; the socket stays open for the next one.
  try {
    const Json frame = Json::parse(text.toStdString());
    if (!frame.is_object()) throw JsonTypeError("a frame is a JSON object");
    const JsonReader read(frame);
    const QString type = read.text({"type"}).value_or(QString());
    // Read only for its type check: a payload of the wrong type is refused here, before dataOf
    // could fall back to the frame itself.
    read.object({"payload"});
    m_log.info(QStringLiteral("Received message type: ") + type);
    handleFrameOf(type, dataOf(frame));
  } catch (const std::exception& error) {
    m_log.warning(QStringLiteral("Error parsing message: ") + QString::fromUtf8(error.what()));
  }
}

// In each branch the reads that can throw come before the first change, so a refused frame leaves
// the session, messages and typing as they were. Keep that order when adding a branch.
void LiveChatService::handleFrameOf(const QString& type, const Json& data) {
  const JsonReader read(data);
  const QDateTime now = m_clock.now();
  if (type == QLatin1String("connected")) {
    m_log.info(QStringLiteral("Connected to server"));
    setState(LiveChatConnectionState::connected);
    // Cleared only once the server has accepted the chat, so the next drop starts again with the
    // shortest wait.
    m_reconnectAttempts = 0;
  } else if (type == QLatin1String("session_created")) {
    LiveChatSession session = LiveChatSession::fromJson(data, now);
    m_sessionId = session.sessionId;
    m_log.info(QStringLiteral("Session created: ") + session.sessionId);
    setSession(std::move(session));
  } else if (type == QLatin1String("queue_update")) {
    if (!m_session) return;
    LiveChatSession session = *m_session;
    session.queuePosition = read.integer({"queue_position"}).value_or(0);
    session.estimatedWaitSeconds = read.integer({"estimated_wait_seconds"}).value_or(0);
    // A place in the queue means that no agent is assigned, so an earlier agent's details are
    // removed.
    session.agentName.reset();
    session.agentAvatar.reset();
    session.isAgentAssigned = false;
    setSession(std::move(session));
  } else if (type == QLatin1String("agent_assigned")) {
    read.text({"agent_id"});
    // Starts from an empty session, so the queue place and wait fall to 0, then carries over the
    // id, start and ticket. Without an earlier session the id is empty, and m_sessionId, which
    // sending relies on, is not touched.
    LiveChatSession session;
    session.sessionId = m_session ? m_session->sessionId : QString();
    session.agentName = read.text({"agent_name"});
    session.agentAvatar = read.text({"agent_avatar"});
    session.isAgentAssigned = true;
    session.startedAt = m_session ? m_session->startedAt : now;
    session.ticketNumber = m_session ? m_session->ticketNumber : std::nullopt;
    // Copied out because the session is moved away on the next line and the message still needs
    // the name.
    const std::optional<QString> name = session.agentName;
    setSession(std::move(session));
    addMessage(LiveChatMessage::made(now, name.value_or(QStringLiteral("An agent")) + QStringLiteral(" has joined the chat"),
                                     LiveChatMessageType::agentJoined, true, name));
  } else if (type == QLatin1String("live_chat_message")) {
    addMessage(LiveChatMessage::fromJson(data));
    m_isTyping = false;
    emit typingChanged(false);
  } else if (type == QLatin1String("typing_start") || type == QLatin1String("typing_stop")) {
    m_isTyping = type == QLatin1String("typing_start");
    emit typingChanged(m_isTyping);
  } else if (type == QLatin1String("message_read")) {
    const QStringList ids = read.textList({"message_ids"}).value_or(QStringList());
    for (LiveChatMessage& message : m_messages) {
      if (ids.contains(message.id)) message.isRead = true;
    }
  } else if (type == QLatin1String("agent_left")) {
    addMessage(LiveChatMessage::made(now, read.text({"reason"}).value_or(QStringLiteral("The agent has left the chat")),
                                     LiveChatMessageType::agentLeft, true));
    if (m_session) {
      LiveChatSession session = *m_session;
      session.agentName.reset();
      session.agentAvatar.reset();
      session.queuePosition = 0;
      session.estimatedWaitSeconds = 0;
      session.isAgentAssigned = false;
      setSession(std::move(session));
    }
  } else if (type == QLatin1String("chat_ended")) {
    const std::optional<QString> ticket = read.text({"ticket_number"});
    addMessage(LiveChatMessage::made(
        now,
        ticket ? QStringLiteral("Chat ended. Ticket #%1 has been created for your records.").arg(*ticket)
               : QStringLiteral("Chat has ended. Thank you for contacting support."),
        LiveChatMessageType::chatEnded, true));
    // Comes after the closing message has been signalled, because disconnect() empties the list.
    // The task is not awaited; it finishes on its own once the socket has closed or the wait has
    // run out.
    disconnect();
  } else if (type == QLatin1String("error")) {
    emitError(read.text({"message"}).value_or(QStringLiteral("Unknown error")));
  } else if (type != QLatin1String("pong")) {
    // Pongs do not get here, so the answers to the regular pings do not fill the log.
    m_log.info(QStringLiteral("Unknown message type: ") + type);
  }
}

void LiveChatService::socketClosed() {
  m_log.info(QStringLiteral("WebSocket closed"));
  // In the error and reconnecting states socketFailed has already dealt with this socket, so its
  // close changes nothing more.
  if (m_state == LiveChatConnectionState::connected) {
    setState(LiveChatConnectionState::disconnected);
    scheduleReconnect();
  } else if (m_state == LiveChatConnectionState::connecting) {
    // Closed before the server said "connected": the attempt failed.
    socketFailed(QStringLiteral("closed before the server accepted the chat"));
  }
}

void LiveChatService::socketFailed(const QString& error) {
  // One failure can raise both an error and a close; without this check the second would signal
  // again and schedule another retry.
  if (m_state == LiveChatConnectionState::error || m_state == LiveChatConnectionState::reconnecting) return;
  m_log.warning(QStringLiteral("WebSocket error: ") + error);
  setState(LiveChatConnectionState::error);
  emitError(QStringLiteral("Connection error: ") + error);
  scheduleReconnect();
}

void LiveChatService::scheduleReconnect() {
  if (m_reconnectAttempts >= kMaxReconnectAttempts) {
    m_log.warning(QStringLiteral("Max reconnect attempts reached"));
    setState(LiveChatConnectionState::error);
    emitError(QStringLiteral("Unable to reconnect after %1 attempts").arg(kMaxReconnectAttempts));
    return;
  }
  setState(LiveChatConnectionState::reconnecting);
  // Counts 0 to 4 give waits of 3, 6, 9, 12 and 15 s, so 45 s of waiting in all before it gives
  // up.
  const auto delay = kReconnectStep * (m_reconnectAttempts + 1);
  m_log.info(QStringLiteral("Scheduling reconnect in %1s (attempt %2)").arg(delay.count()).arg(m_reconnectAttempts + 1));
  m_reconnectTimer = m_clock.createTimer();
  m_reconnectTimer->setSingleShot(true);
  QObject::connect(m_reconnectTimer.get(), &ClockTimer::timeout, this, [this] {
    // Counted when the retry starts, not when it is scheduled. The retry passes no category,
    // subject or diagnostics, so its address has no query and no init frame is sent.
    ++m_reconnectAttempts;
    open(std::nullopt, std::nullopt, std::nullopt, true);
  });
  m_reconnectTimer->start(std::chrono::duration_cast<std::chrono::milliseconds>(delay));
}

QCoro::Task<bool> LiveChatService::sendMessage(QString content) {
  if (m_state != LiveChatConnectionState::connected || !m_sessionId) {
    emitError(QStringLiteral("Not connected to chat"));
    co_return false;
  }
  // Listed before it is sent, so listeners have it at once; a false result does not take it out
  // again.
  addMessage(LiveChatMessage::made(m_clock.now(), content, LiveChatMessageType::text, false));
  Json payload = sessionPayload();
  payload["content"] = content.toStdString();
  payload["message_type"] = "text";
  co_return sendFrame(Json{{"type", "live_chat_message"}, {"timestamp", localIsoText(m_clock.now()).toStdString()},
                           {"payload", payload}});
}

void LiveChatService::sendTypingIndicator(bool isTyping) {
  if (m_state != LiveChatConnectionState::connected || !m_sessionId) return;
  sendFrame(Json{{"type", isTyping ? "typing_start" : "typing_stop"},
                 {"timestamp", localIsoText(m_clock.now()).toStdString()},
                 {"payload", sessionPayload()}});
}

QCoro::Task<void> LiveChatService::endChat() {
  if (m_state != LiveChatConnectionState::connected || !m_sessionId) co_return;
  Json payload = sessionPayload();
  payload["reason"] = "user_ended";
  // Has to go before disconnect(), which lets go of the socket and forgets the session id.
  sendFrame(Json{{"type", "chat_ended"}, {"timestamp", localIsoText(m_clock.now()).toStdString()}, {"payload", payload}});
  co_await disconnect();
}

void LiveChatService::dropSocket() {
  if (!m_socket) return;
  QWebSocket* socket = m_socket;
  // Cleared and unhooked before the abort, so the signals of the abort cannot reach socketClosed
  // and start a reconnect.
  m_socket = nullptr;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

QCoro::Task<void> LiveChatService::disconnect() {
  m_log.info(QStringLiteral("Disconnecting"));
  // Both timers go before the wait below, so neither a ping nor a retry can fire during it.
  m_pingTimer.reset();
  m_reconnectTimer.reset();
  if (QPointer<QWebSocket> socket = m_socket) {
    m_socket = nullptr;
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::ConnectedState) {
      socket->close(QWebSocketProtocol::CloseCodeGoingAway);
      // Taken before suspending: the service may be destroyed during the wait, and then no member
      // may be touched afterwards.
      const Lifetime::Watch alive = m_lifetime.watch();
      co_await qCoro(socket.data(), &QWebSocket::disconnected, kCloseWait);
      if (!alive.alive()) co_return;
    } else {
      socket->abort();
    }
    // The QPointer is null if the socket was destroyed meanwhile. Deletion is deferred because
    // "chat_ended" leads here from the socket's own signal.
    if (socket) socket->deleteLater();
  }
  // Nothing is signalled until these fields are cleared, so a slot that reads the service finds no
  // remains of the chat.
  m_sessionId.reset();
  m_session.reset();
  m_messages.clear();
  m_isTyping = false;
  m_reconnectAttempts = 0;
  // Forgotten: the next chat asks the sign-in for the token it holds then.
  m_authToken.reset();
  setState(LiveChatConnectionState::disconnected);
  emit sessionChanged();
}

}  // namespace brelmx
