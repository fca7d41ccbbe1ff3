/*
 * Converts a queue entry to and from its stored JSON form.
 */
#include "features/ads/pending_verification.h"

#include "core/utils/json_reader.h"

namespace brelmx {

nlohmann::ordered_json PendingVerification::toJson() const {
  return {{"sessionId", sessionId},
          {"token", token.toStdString()},
          {"createdAt", isoDateText(createdAt).toStdString()},
          {"retryCount", retryCount}};
}

// Session, token and creation time are required, so an entry lacking one is refused, while a
// missing "retryCount" counts as no retries yet.
PendingVerification PendingVerification::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  return PendingVerification{r.requiredInteger({"sessionId"}), r.requiredText({"token"}), r.requiredDate({"createdAt"}),
                             r.integer({"retryCount"}).value_or(0)};
}

}  // namespace brelmx
