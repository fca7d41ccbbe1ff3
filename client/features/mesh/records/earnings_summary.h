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

  // Plain digits and English units in every locale; the unit is chosen before the decimals.
  // "1.5 days" from 24 hours on, else "23.9 hours".
  QString uptimeFormatted() const;
  // TB from 1,048,576 MB on (two decimals), GB from 1,024 MB on (one), else whole MB.
  QString bandwidthFormatted() const;
};

}  // namespace brelmx
