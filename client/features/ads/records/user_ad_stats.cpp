/*
 * Reads a user's ad record from JSON, writes it back under the same keys, and turns the
 * next-available time into a short countdown text. The two JSON methods form a pair: a field added
 * to one must be added to the other with the same key, or a cached record no longer reads back
 * equal.
 */
#include "features/ads/records/user_ad_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

QString UserAdStats::cooldownRemaining(const QDateTime& now) const {
  // The comparison is strict, so a time equal to `now`, or less than a second ahead, gives "0s"
  // instead of the empty text.
  if (!nextAvailableAt || *nextAvailableAt < now) return {};
  const qint64 seconds = now.msecsTo(*nextAvailableAt) / 1000;
  // Both divisions drop the remainder and there is no hour step: 59900 ms gives "59s", 119 s gives
  // "1m" and 7200 s gives "120m".
  if (seconds >= 60) return QString::number(seconds / 60) + QLatin1Char('m');
  return QString::number(seconds) + QLatin1Char('s');
}

UserAdStats UserAdStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  UserAdStats s;
  s.userId = r.integer({"user_id"}).value_or(0);
  s.totalWatched = r.integer({"total_watched"}).value_or(0);
  s.totalRewards = r.integer({"total_rewards"}).value_or(0);
  s.todayWatched = r.integer({"today_watched"}).value_or(0);
  s.todayRewards = r.integer({"today_rewards"}).value_or(0);
  s.lastWatchedAt = r.strictDate({"last_watched_at"});
  s.canWatchAd = r.flag({"can_watch_ad"}).value_or(false);
  s.nextAvailableAt = r.strictDate({"next_available_at"});
  s.remainingToday = r.integer({"remaining_today"}).value_or(0);
  // This fallback and the one for the reward type repeat the member initializers in the struct;
  // change them together, or a record read from an empty object differs from a default one.
  s.dailyLimit = r.integer({"daily_limit"}).value_or(5);
  s.rewardAmount = r.integer({"reward_amount"}).value_or(0);
  s.rewardType = r.text({"reward_type"}).value_or(QStringLiteral("vpn_seconds"));
  s.rewardCredits = r.number({"reward_credits"}).value_or(0.0);
  return s;
}

nlohmann::ordered_json UserAdStats::toJson() const {
  nlohmann::ordered_json json;
  json["user_id"] = userId;
  json["total_watched"] = totalWatched;
  json["total_rewards"] = totalRewards;
  json["today_watched"] = todayWatched;
  json["today_rewards"] = todayRewards;
  json["last_watched_at"] = toJsonOrNull(lastWatchedAt);
  json["can_watch_ad"] = canWatchAd;
  json["next_available_at"] = toJsonOrNull(nextAvailableAt);
  json["remaining_today"] = remainingToday;
  json["daily_limit"] = dailyLimit;
  json["reward_amount"] = rewardAmount;
  json["reward_type"] = rewardType.toStdString();
  json["reward_credits"] = rewardCredits;
  return json;
}

}  // namespace brelmx
