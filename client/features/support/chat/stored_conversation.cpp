/*
 * Converts a stored conversation to and from the JSON kept in the preferences. Both directions use
 * the same snake-case keys, so a key changed in one must change in the other, or saved
 * conversations fall back to defaults.
 */
#include "features/support/chat/stored_conversation.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"

namespace brelmx {

StoredConversation StoredConversation::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  // Read once, so that a conversation missing both dates gets the same moment for each.
  const QDateTime now = Clock::current().now();
  StoredConversation conversation;
  // A missing id becomes 0 and does not fail the load.
  conversation.id = r.integer({"id"}).value_or(0);
  conversation.title = r.text({"title"});
  conversation.status = r.text({"status"}).value_or(QStringLiteral("active"));
  if (const auto* messages = r.objectList({"messages"})) {
    for (const auto& message : *messages) conversation.messages.append(AIChatMessage::fromJson(message));
  }
  conversation.createdAt = r.dateOrNone({"created_at"}).value_or(now);
  conversation.updatedAt = r.dateOrNone({"updated_at"}).value_or(now);
  conversation.needsSync = r.flag({"needs_sync"}).value_or(false);
  return conversation;
}

nlohmann::ordered_json StoredConversation::toJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AIChatMessage& message : messages) list.push_back(message.toJson());
  nlohmann::ordered_json json{{"id", id}};
  // An absent title is left out, so fromJson reads it back as none and not as an empty string.
  if (title) json["title"] = title->toStdString();
  json["status"] = status.toStdString();
  json["messages"] = list;
  json["created_at"] = isoDateText(createdAt).toStdString();
  json["updated_at"] = isoDateText(updatedAt).toStdString();
  json["needs_sync"] = needsSync;
  return json;
}

}  // namespace brelmx
