#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's ad statistics: GET /ad/stats, and "stats" of GET /ad/availability.
struct UserAdStats {
  qint64 userId = 0;
  qint64 totalWatched = 0;
  qint64 totalRewards = 0;
  qint64 todayWatched = 0;
  qint64 todayRewards = 0;
  std::optional<QDateTime> lastWatchedAt;
  bool canWatchAd = false;
  std::optional<QDateTime> nextAvailableAt;
  qint64 remainingToday = 0;
  qint64 dailyLimit = 5;
  qint64 rewardAmount = 0;
  QString rewardType = QStringLiteral("vpn_seconds");
  double rewardCredits = 0.0;

  // Time left until nextAvailableAt as of `now`: "" when none or past, whole minutes with
  // "m" from one minute on, else whole seconds with "s".
  QString cooldownRemaining(const QDateTime& now) const;

  static UserAdStats fromJson(const nlohmann::ordered_json& json);
  // The cache form, which fromJson reads back to an equal record.
  nlohmann::ordered_json toJson() const;
  bool operator==(const UserAdStats&) const = default;
};

}  // namespace brelmx
