/*
 * Reads one network's offer from JSON and writes the shorter form used for the cache. Missing
 * optional keys fall back to the same values the struct starts with, apart from the display name,
 * which falls back to the provider's API name.
 */
#include "features/ads/records/available_ad_provider.h"

#include "core/utils/json_reader.h"

namespace brelmx {

AvailableAdProvider AvailableAdProvider::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AvailableAdProvider p;
  p.provider = r.requiredText({"provider"});
  p.displayName = r.text({"display_name"}).value_or(p.provider);
  p.available = r.flag({"available"}).value_or(false);
  p.remainingToday = r.integer({"remaining_today"}).value_or(0);
  p.dailyLimit = r.integer({"daily_limit"}).value_or(0);
  p.cooldownSeconds = r.integer({"cooldown_seconds"}).value_or(0);
  p.nextAvailableAt = r.strictDate({"next_available_at"});
  p.ecpmRank = r.integer({"ecpm_rank"}).value_or(100);
  // With no "reward" object the struct's own 180 seconds and 0.3 credits stand. The defaults
  // inside cover an object with just one key: {"seconds": 60} gives 60 seconds and 0.3 credits.
  if (const auto* reward = r.object({"reward"})) {
    const JsonReader rr(*reward);
    p.rewardSeconds = rr.integer({"seconds"}).value_or(180);
    p.rewardCredits = rr.number({"credits"}).value_or(0.3);
  }
  p.batchLimit = r.integer({"batch_limit"}).value_or(5);
  p.batchRemaining = r.integer({"batch_remaining"}).value_or(5);
  // Accepted and dropped, but typed all the same; without its own key the user and address
  // counts stand for "remaining_today", which was read above.
  r.integer({"batch_used_today"});
  r.flag({"batch_complete"});
  r.integer({"user_remaining"});
  r.integer({"ip_remaining"});
  r.integer({"ip_usage_today"});
  return p;
}

// As the batch fields are left out, an entry read back from this form has a batch limit and
// remainder of 5, whatever the backend had sent.
nlohmann::ordered_json AvailableAdProvider::toJson() const {
  nlohmann::ordered_json json;
  json["provider"] = provider.toStdString();
  json["display_name"] = displayName.toStdString();
  json["available"] = available;
  json["remaining_today"] = remainingToday;
  json["daily_limit"] = dailyLimit;
  json["cooldown_seconds"] = cooldownSeconds;
  json["next_available_at"] = toJsonOrNull(nextAvailableAt);
  json["ecpm_rank"] = ecpmRank;
  json["reward"] = {{"seconds", rewardSeconds}, {"credits", rewardCredits}};
  return json;
}

}  // namespace brelmx
