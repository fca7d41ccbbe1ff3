#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One achievement of GET /ad/achievements.
struct AdAchievement {
  QString name;
  QString description;
  QString category = QStringLiteral("general");
  qint64 requirementValue = 0;
  qint64 rewardSeconds = 0;
  bool isUnlocked = false;
  std::optional<QDateTime> unlockedAt;
  qint64 progress = 0;

  // progress / requirement in percent, rounded half away from zero, capped at 100; 0 without
  // a requirement.
  int progressPercentage() const;

  static AdAchievement fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
