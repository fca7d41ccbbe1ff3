#pragma once

#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

namespace brelmx {

// Availability over the measured period.
struct UptimeStats {
  double uptimePercent = 99.9;
  qint64 totalIncidents = 0;
  std::chrono::minutes totalDowntime{0};
  std::optional<qint64> measurementPeriodDays;
  std::vector<std::pair<QString, double>> componentUptime;
  std::vector<std::pair<QString, double>> regionUptime;

  static UptimeStats fromJson(const nlohmann::ordered_json& json);
  // Two decimals and "%": 99.956 gives "99.96%".
  QString formattedUptime() const;
};

}  // namespace brelmx
