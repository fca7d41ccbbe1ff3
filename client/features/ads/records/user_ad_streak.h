#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace brelmx {

// The user's daily ad streak: GET /ad/streak.
struct UserAdStreak {
  qint64 currentStreak = 0;
  qint64 longestStreak = 0;
  qint64 totalBonusEarned = 0;
  double streakBonus = 1.0;

  // (multiplier - 1) in percent, rounded half away from zero: 1.25 gives 25.
  int bonusPercentage() const;

  static UserAdStreak fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
