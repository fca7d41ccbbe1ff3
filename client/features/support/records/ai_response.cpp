#include "features/support/records/ai_response.h"

#include "core/utils/json_reader.h"

namespace brelmx {

AIResponse AIResponse::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AIResponse response;
  response.responseId = r.integer({"response_id"}).value_or(0);
  response.conversationId = r.integer({"conversation_id"}).value_or(0);
  response.content = r.text({"content"}).value_or(QString());
  response.confidence = r.number({"confidence"}).value_or(0.0);
  response.requiresHandoff = r.flag({"requires_handoff"}).value_or(false);
  response.handoffReason = r.text({"handoff_reason"});
  response.detectedLanguage = r.text({"detected_language"}).value_or(QStringLiteral("en"));
  response.detectedIntent = r.text({"detected_intent"}).value_or(QStringLiteral("unknown"));
  response.sentimentScore = r.number({"sentiment_score"}).value_or(0.0);
  if (const auto* actions = r.objectList({"suggested_actions"})) {
    for (const auto& action : *actions) response.suggestedActions.append(AISuggestedAction::fromJson(action));
  }
  if (const auto* articles = r.objectList({"related_articles"})) {
    for (const auto& article : *articles) response.relatedArticles.append(HelpArticle::fromJson(article));
  }
  response.processingTimeMs = r.integer({"processing_time_ms"}).value_or(0);
  return response;
}

nlohmann::ordered_json AIResponse::toJson() const {
  nlohmann::ordered_json actions = nlohmann::ordered_json::array();
  for (const AISuggestedAction& action : suggestedActions) actions.push_back(action.toJson());
  nlohmann::ordered_json articles = nlohmann::ordered_json::array();
  for (const HelpArticle& article : relatedArticles) articles.push_back(article.toJson());
  nlohmann::ordered_json json{{"response_id", responseId},
                              {"conversation_id", conversationId},
                              {"content", content.toStdString()},
                              {"confidence", confidence},
                              {"requires_handoff", requiresHandoff}};
  if (handoffReason) json["handoff_reason"] = handoffReason->toStdString();
  json["detected_language"] = detectedLanguage.toStdString();
  json["detected_intent"] = detectedIntent.toStdString();
  json["sentiment_score"] = sentimentScore;
  json["suggested_actions"] = actions;
  json["related_articles"] = articles;
  json["processing_time_ms"] = processingTimeMs;
  return json;
}

}  // namespace brelmx
