/*
 * Builds the JSON bodies of the support calls. The ordered type keeps keys in the order they are
 * added, so the sequence of statements is the sequence on the wire.
 */
#include "features/support/records/support_requests.h"

#include "core/utils/json_reader.h"

namespace brelmx {

nlohmann::ordered_json CreateTicketRequest::toJson() const {
  nlohmann::ordered_json json{{"subject", subject.toStdString()}, {"message", message.toStdString()}};
  // An unset category leaves its key out instead of sending null; diagnostics below follow the
  // same rule.
  if (categoryId) json["category_id"] = *categoryId;
  json["priority"] = wireWord(priority).toStdString();
  if (diagnostics) json["diagnostics"] = diagnostics->toJson();
  return json;
}

nlohmann::ordered_json AddReplyRequest::toJson() const { return {{"message", message.toStdString()}}; }

nlohmann::ordered_json ArticleFeedback::toJson() const {
  return {{"is_helpful", isHelpful}, {"comment", toJsonOrNull(comment)}};
}

nlohmann::ordered_json AIFeedback::toJson() const {
  nlohmann::ordered_json json{{"message_id", messageId.toStdString()}, {"is_helpful", isHelpful}};
  // Both optional texts are omitted when unset, unlike the comment in ArticleFeedback.
  if (feedbackText) json["feedback_text"] = feedbackText->toStdString();
  if (feedbackCategory) json["feedback_category"] = feedbackCategory->toStdString();
  json["timestamp"] = isoDateText(timestamp).toStdString();
  return json;
}

}  // namespace brelmx
