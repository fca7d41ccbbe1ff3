/*
 * Turns the server's JSON into chat messages and sessions, and builds the messages the client
 * makes itself. Both fromJson readers give an absent key a default or leave its optional unset,
 * while a value of the wrong type throws out to the caller, so no half-filled record is returned.
 * typeOf maps the wire word to a type for fromJson; made needs no word, since its caller passes
 * the type.
 */
#include "features/assistant/live_chat/live_chat_records.h"

#include <array>
#include <utility>

#include "core/utils/json_reader.h"

namespace brelmx {

LiveChatMessageType LiveChatMessage::typeOf(const QString& wire) {
  // "text" has no row because the fallback below yields it; a new wire word needs a row here, or
  // its messages are read as text.
  static constexpr std::array<std::pair<const char*, LiveChatMessageType>, 8> kWords{{
      {"image", LiveChatMessageType::image},
      {"file", LiveChatMessageType::file},
      {"system", LiveChatMessageType::system},
      {"typing", LiveChatMessageType::typing},
      {"read_receipt", LiveChatMessageType::readReceipt},
      {"agent_joined", LiveChatMessageType::agentJoined},
      {"agent_left", LiveChatMessageType::agentLeft},
      {"chat_ended", LiveChatMessageType::chatEnded},
  }};
  for (const auto& [word, type] : kWords) {
    // The match is exact and case-sensitive, so "Image" becomes text.
    if (wire == QLatin1String(word)) return type;
  }
  return LiveChatMessageType::text;
}

LiveChatMessage LiveChatMessage::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader read(json);
  LiveChatMessage message;
  message.id = read.text({"id"}).value_or(QString());
  message.content = read.text({"content"}).value_or(QString());
  message.type = typeOf(read.text({"type"}).value_or(QString()));
  message.isFromAgent = read.flag({"is_from_agent"}).value_or(false);
  message.agentName = read.text({"agent_name"});
  message.agentAvatar = read.text({"agent_avatar"});
  message.timestamp = read.strictDate({"timestamp"}).value_or(QDateTime::currentDateTime());
  message.isRead = read.flag({"is_read"}).value_or(false);
  message.attachmentUrl = read.text({"attachment_url"});
  message.attachmentName = read.text({"attachment_name"});
  // Stays unset when absent, so an unknown size differs from a size of 0.
  message.attachmentSize = read.integer({"attachment_size"});
  return message;
}

LiveChatMessage LiveChatMessage::made(const QDateTime& now, QString content, LiveChatMessageType type,
                                      bool isFromAgent, std::optional<QString> agentName) {
  LiveChatMessage message;
  // One second after the epoch gives "1000". The id and the timestamp come from one `now` and so
  // agree.
  message.id = QString::number(now.toMSecsSinceEpoch());
  message.content = std::move(content);
  message.type = type;
  message.isFromAgent = isFromAgent;
  message.agentName = std::move(agentName);
  message.timestamp = now;
  return message;
}

LiveChatSession LiveChatSession::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader read(json);
  // The value is dropped: this read is made only for its type check.
  read.text({"agent_id"});
  LiveChatSession session;
  session.sessionId = read.text({"session_id"}).value_or(QString());
  session.agentName = read.text({"agent_name"});
  session.agentAvatar = read.text({"agent_avatar"});
  session.queuePosition = read.integer({"queue_position"}).value_or(0);
  session.estimatedWaitSeconds = read.integer({"estimated_wait_seconds"}).value_or(0);
  session.isAgentAssigned = read.flag({"is_agent_assigned"}).value_or(false);
  session.startedAt = read.strictDate({"started_at"}).value_or(now);
  session.ticketNumber = read.text({"ticket_number"});
  return session;
}

}  // namespace brelmx
