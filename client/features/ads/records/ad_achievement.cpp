/*
 * Reads one achievement from the backend's JSON and works out how far the user has come with it.
 */
#include "features/ads/records/ad_achievement.h"

#include <algorithm>
#include <cmath>

#include "core/utils/json_reader.h"

namespace brelmx {

int AdAchievement::progressPercentage() const {
  // Avoids dividing by zero, as a missing "requirement_value" reads as 0.
  if (requirementValue < 1) return 0;
  const double share = static_cast<double>(progress) / static_cast<double>(requirementValue) * 100.0;
  // 1 of 8 is 12.5 and gives 13; 7 of 5 is 140 and gives 100. 199 of 200 also rounds to 100, so
  // isUnlocked, not this figure, tells whether it is reached.
  return static_cast<int>(std::min(100.0, std::round(share)));
}

AdAchievement AdAchievement::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  AdAchievement a;
  a.name = r.requiredText({"name"});
  a.description = r.requiredText({"description"});
  a.category = r.text({"category"}).value_or(QStringLiteral("general"));
  a.requirementValue = r.integer({"requirement_value"}).value_or(0);
  a.rewardSeconds = r.integer({"reward_seconds"}).value_or(0);
  a.isUnlocked = r.flag({"is_unlocked"}).value_or(false);
  a.unlockedAt = r.strictDate({"unlocked_at"});
  a.progress = r.integer({"progress"}).value_or(0);
  r.requiredText({"id"});
  r.text({"icon"});
  r.requiredText({"requirement_type"});
  r.number({"reward_credits"});
  return a;
}

}  // namespace brelmx
