#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's data allowance of the current period; the gigabyte figures come as the server
// computed them.
struct UserBandwidth {
  qint64 userId = 0;
  qint64 totalQuotaBytes = 0;
  qint64 usedBytes = 0;
  qint64 remainingBytes = 0;
  double totalQuotaGb = 0;
  double usedGb = 0;
  double remainingGb = 0;
  double usagePercent = 0;
  std::optional<QDateTime> resetDate;
  bool hasActiveAddons = false;
  bool isUnlimited = false;

  // Strict: a present value of another JSON type throws JsonTypeError.
  static UserBandwidth fromJson(const nlohmann::ordered_json& json);
  bool operator==(const UserBandwidth&) const = default;
};

}  // namespace brelmx
