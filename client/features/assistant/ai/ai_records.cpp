/*
 * Converts the AI service's JSON answers into plain records, and messages back into JSON. The
 * fromJson methods read field by field with JsonReader and supply the defaults, while two name
 * tables translate roles and intents in both directions. The tables and the enums in the header
 * depend on each other's order.
 */
#include "features/assistant/ai/ai_records.h"

#include <array>

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

// The position in the table is cast straight to AIMessageRole, so the order must match the enum:
// "system" is index 2 and becomes AIMessageRole::system.
constexpr std::array<const char*, 3> kRoleNames{"user", "assistant", "system"};
// The same rule ties this table to AIMessageIntent; an intent inserted in only one of them shifts
// the meaning of those after it.
constexpr std::array<const char*, 8> kIntentNames{"question", "support",   "feedback", "complaint",
                                                  "billing",  "technical", "general",  "action"};

// The first name that matches without regard to case, in declaration order.
template <std::size_t N>
std::optional<std::size_t> indexOfName(const std::array<const char*, N>& names, const QString& text) {
  for (std::size_t i = 0; i < N; ++i) {
    // Whole names are compared, so "Support" gives index 1 in the intent table while "supports"
    // matches nothing.
    if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) return i;
  }
  return std::nullopt;
}

}  // namespace

AIMessageRole aiMessageRoleFromString(const QString& text) {
  const auto index = indexOfName(kRoleNames, text);
  return index ? AIMessageRole(*index) : AIMessageRole::user;
}

AIMessageIntent aiMessageIntentFromString(const QString& text) {
  const auto index = indexOfName(kIntentNames, text);
  return index ? AIMessageIntent(*index) : AIMessageIntent::general;
}

QString aiMessageRoleName(AIMessageRole role) { return QLatin1String(kRoleNames[std::size_t(role)]); }

QString aiMessageIntentValue(AIMessageIntent intent) {
  // Capitals are needed for writing only; the lookup ignores case, so "BILLING" reads back as
  // billing.
  return QString::fromLatin1(kIntentNames[std::size_t(intent)]).toUpper();
}

AIServiceStatus AIServiceStatus::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AIServiceStatus status;
  status.isAvailable = r.flag({"is_available"}).value_or(false);
  status.isEnabled = r.flag({"is_enabled"}).value_or(false);
  status.statusMessage = r.text({"status_message"});
  status.responseTimeMs = r.integer({"response_time_ms"});
  status.lastHealthCheck = r.strictDate({"last_health_check"});
  return status;
}

AIUsageStats AIUsageStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AIUsageStats stats;
  stats.totalMessages = r.integer({"total_messages"}).value_or(0);
  stats.messagesThisMonth = r.integer({"messages_this_month"}).value_or(0);
  stats.creditsUsedThisMonth = r.integer({"credits_used_this_month"}).value_or(0);
  stats.averageResponseTimeMs = r.integer({"average_response_time_ms"}).value_or(0);
  stats.lastUsed = r.strictDate({"last_used"});
  // A list of pairs keeps the order in which the entries were read, which a sorted map would lose.
  // A missing key gives an empty list.
  stats.usageByCategory = r.integerMap({"usage_by_category"}).value_or(std::vector<std::pair<QString, qint64>>{});
  return stats;
}

AICredits AICredits::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AICredits credits;
  credits.userId = r.anyAsText({"user_id"}).value_or(QString());
  credits.totalCredits = r.integer({"total_credits"}).value_or(0);
  credits.usedCredits = r.integer({"used_credits"}).value_or(0);
  // The balance is taken as sent and never computed: an answer with only a total of 100 leaves 0
  // remaining.
  credits.remainingCredits = r.integer({"remaining_credits"}).value_or(0);
  credits.lastPurchaseDate = r.strictDate({"last_purchase_date"});
  credits.expiryDate = r.strictDate({"expiry_date"});
  return credits;
}

AIMessage AIMessage::fromJson(const nlohmann::ordered_json& json, const QDateTime& now) {
  const JsonReader r(json);
  AIMessage message;
  message.id = r.anyAsText({"id"}).value_or(QString());
  message.content = r.text({"content"}).value_or(QString());
  // A missing role and an unknown one both end as user, the first through this default and the
  // second through the lookup.
  message.role = aiMessageRoleFromString(r.text({"role"}).value_or(QStringLiteral("user")));
  message.timestamp = r.strictDate({"timestamp"}).value_or(now);
  message.creditsUsed = r.integer({"credits_used"});
  // An absent intent stays empty, whereas a word the table lacks, such as "sales", becomes
  // general.
  if (const auto intent = r.text({"intent"})) message.intent = aiMessageIntentFromString(*intent);
  message.sentiment = r.number({"sentiment"});
  return message;
}

nlohmann::ordered_json AIMessage::toJson() const {
  // These four keys are always written, whatever their values.
  nlohmann::ordered_json json{{"id", id.toStdString()},
                              {"content", content.toStdString()},
                              {"role", aiMessageRoleName(role).toStdString()},
                              {"timestamp", isoDateText(timestamp).toStdString()}};
  // Empty optionals are left out rather than written as null; fromJson takes a missing key as
  // none, so they stay empty when read back.
  if (creditsUsed) json["credits_used"] = *creditsUsed;
  if (intent) json["intent"] = aiMessageIntentValue(*intent).toStdString();
  if (sentiment) json["sentiment"] = *sentiment;
  return json;
}

}  // namespace brelmx
