#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// One ad network in the backend's list of networks that may serve the user now.
struct AvailableAdProvider {
  QString provider;
  QString displayName;
  bool available = false;
  qint64 remainingToday = 0;
  qint64 dailyLimit = 0;
  qint64 cooldownSeconds = 0;
  std::optional<QDateTime> nextAvailableAt;
  qint64 ecpmRank = 100;
  qint64 rewardSeconds = 180;
  double rewardCredits = 0.3;
  qint64 batchLimit = 5;
  qint64 batchRemaining = 5;

  // Strict: a value of another JSON type, or a missing "provider", throws JsonTypeError.
  static AvailableAdProvider fromJson(const nlohmann::ordered_json& json);
  // The cache form: no batch fields.
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
