#pragma once

#include <QString>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's earnings over a period, with the split by kind of contribution.
struct EarningsSummary {
  // In this order: bandwidth, connection, uptime, bonus, compute, inference, gradient,
  // storage, knowledge, training; all 0 when the answer gave no split.
  static constexpr std::array<const char*, 10> kKinds{"bandwidth", "connection", "uptime",  "bonus",     "compute",
                                                       "inference", "gradient",   "storage", "knowledge", "training"};

  double totalEarnings = 0.0;
  double pendingEarnings = 0.0;
  double confirmedEarnings = 0.0;
  double paidEarnings = 0.0;
  double periodEarnings = 0.0;
  std::optional<QString> period;
  std::array<double, 10> byType{};
  double totalBandwidthMb = 0.0;
  double totalUptimeHours = 0.0;
  qint64 totalConnections = 0;

  static EarningsSummary fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
