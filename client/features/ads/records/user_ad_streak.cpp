/*
 * Reads the daily streak from JSON and shows its bonus multiplier as a whole percentage.
 */
#include "features/ads/records/user_ad_streak.h"

#include <cmath>

#include "core/utils/json_reader.h"

namespace brelmx {

// Rounding comes before the cast because 1.15 - 1.0 is slightly below 0.15 in binary: the product
// is 14.99..., which a bare cast would cut to 14.
int UserAdStreak::bonusPercentage() const { return static_cast<int>(std::round((streakBonus - 1.0) * 100.0)); }

UserAdStreak UserAdStreak::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  UserAdStreak s;
  s.currentStreak = r.integer({"current_streak"}).value_or(0);
  s.longestStreak = r.integer({"longest_streak"}).value_or(0);
  s.totalBonusEarned = r.integer({"total_bonus_earned"}).value_or(0);
  s.streakBonus = r.number({"streak_bonus"}).value_or(1.0);
  // These three results are dropped on purpose of the strict reading: a wrongly typed value here
  // still fails the record.
  r.integer({"user_id"});
  r.strictDate({"last_watch_date"});
  r.strictDate({"streak_started_at"});
  return s;
}

}  // namespace brelmx
