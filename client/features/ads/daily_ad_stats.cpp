/*
 * Turns the day's tally into JSON and back, under the same six keys in both directions.
 */
#include "features/ads/daily_ad_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

nlohmann::ordered_json DailyAdStats::toJson() const {
  return {{"date", date.toStdString()},           {"ads_watched", adsWatched},
          {"reward_minutes", rewardMinutes},      {"reward_credits", rewardCredits},
          {"achievements_unlocked", achievementsUnlocked}, {"streak_days", streakDays}};
}

// Only the date is required, since a tally means nothing without its day. A counter that is
// missing reads as zero, so a record with just "date" and "ads_watched" still loads.
DailyAdStats DailyAdStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DailyAdStats s;
  s.date = r.requiredText({"date"});
  s.adsWatched = r.integer({"ads_watched"}).value_or(0);
  s.rewardMinutes = r.integer({"reward_minutes"}).value_or(0);
  s.rewardCredits = r.number({"reward_credits"}).value_or(0.0);
  s.achievementsUnlocked = r.integer({"achievements_unlocked"}).value_or(0);
  s.streakDays = r.integer({"streak_days"}).value_or(0);
  return s;
}

}  // namespace brelmx
