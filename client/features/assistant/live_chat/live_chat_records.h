#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

enum class LiveChatConnectionState { disconnected, connecting, connected, reconnecting, error };

enum class LiveChatMessageType { text, image, file, system, typing, readReceipt, agentJoined, agentLeft, chatEnded };

// One message of the live chat. Read strictly: a key of the wrong JSON type, or a timestamp
// that does not parse, makes the whole frame unreadable (JsonTypeError).
struct LiveChatMessage {
  QString id;
  QString content;
  LiveChatMessageType type = LiveChatMessageType::text;
  bool isFromAgent = false;
  std::optional<QString> agentName;
  std::optional<QString> agentAvatar;
  QDateTime timestamp;
  bool isRead = false;
  std::optional<QString> attachmentUrl;
  std::optional<QString> attachmentName;
  std::optional<qint64> attachmentSize;

  static LiveChatMessage fromJson(const nlohmann::ordered_json& json);
  // A message the client makes itself: the time in milliseconds as its id, stamped now.
  static LiveChatMessage made(const QDateTime& now, QString content, LiveChatMessageType type, bool isFromAgent,
                              std::optional<QString> agentName = std::nullopt);
  // Every other word, or none, is text.
  static LiveChatMessageType typeOf(const QString& wire);
};

// The chat session the server keeps for the user.
struct LiveChatSession {
  QString sessionId;
  std::optional<QString> agentName;
  std::optional<QString> agentAvatar;
  qint64 queuePosition = 0;
  qint64 estimatedWaitSeconds = 0;
  bool isAgentAssigned = false;
  QDateTime startedAt;
  std::optional<QString> ticketNumber;

  // `now` stands in for a missing start; "agent_id" must be a text when present.
  static LiveChatSession fromJson(const nlohmann::ordered_json& json, const QDateTime& now);
};

}  // namespace brelmx
