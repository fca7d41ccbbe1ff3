#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// The account's data quota; a total of 0 means unlimited unless the backend says otherwise.
struct BandwidthStatus {
  qint64 usedBytes = 0;
  qint64 totalBytes = 0;
  bool isUnlimited = true;
  double usagePercent = 0;

  // Strict: a present value of the wrong type throws JsonTypeError.
  static BandwidthStatus fromJson(const nlohmann::ordered_json& json);

  QString formattedUsed() const;
  // "Unlimited" for an unlimited quota.
  QString formattedTotal() const;
};

}  // namespace brelmx
