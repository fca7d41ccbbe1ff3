#include "features/support/records/ai_chat_message.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

QString nowMs() { return QString::number(Clock::current().now().toMSecsSinceEpoch()); }

}  // namespace

AIChatMessage AIChatMessage::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AIChatMessage message;
  message.id = r.text({"id"}).value_or(QString());
  message.content = r.text({"content"}).value_or(QString());
  message.isUser = r.flag({"is_user"}).value_or(false);
  message.timestamp = r.strictDate({"timestamp"}).value_or(Clock::current().now());
  if (const auto* response = r.find({"ai_response"})) message.aiResponse = AIResponse::fromJson(*response);
  message.isLoading = r.flag({"is_loading"}).value_or(false);
  return message;
}

nlohmann::ordered_json AIChatMessage::toJson() const {
  nlohmann::ordered_json json{{"id", id.toStdString()},
                              {"content", content.toStdString()},
                              {"is_user", isUser},
                              {"timestamp", isoDateText(timestamp).toStdString()}};
  if (aiResponse) json["ai_response"] = aiResponse->toJson();
  json["is_loading"] = isLoading;
  return json;
}

AIChatMessage AIChatMessage::user(const QString& text) {
  AIChatMessage message;
  message.id = nowMs();
  message.content = text;
  message.isUser = true;
  message.timestamp = Clock::current().now();
  return message;
}

AIChatMessage AIChatMessage::loading() {
  AIChatMessage message;
  message.id = QStringLiteral("loading_") + nowMs();
  message.timestamp = Clock::current().now();
  message.isLoading = true;
  return message;
}

AIChatMessage AIChatMessage::fromAIResponse(const AIResponse& response) {
  AIChatMessage message;
  message.id = QString::number(response.responseId);
  message.content = response.content;
  message.timestamp = Clock::current().now();
  message.aiResponse = response;
  return message;
}

}  // namespace brelmx
