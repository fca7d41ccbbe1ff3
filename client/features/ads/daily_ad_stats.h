#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace brelmx {

// Today's tally of rewarded ads, kept across restarts of the same day.
struct DailyAdStats {
  QString date;  // yyyy-MM-dd, local
  qint64 adsWatched = 0;
  qint64 rewardMinutes = 0;
  double rewardCredits = 0.0;
  qint64 achievementsUnlocked = 0;
  qint64 streakDays = 0;

  nlohmann::ordered_json toJson() const;
  static DailyAdStats fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
