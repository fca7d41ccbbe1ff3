#include "features/mesh/records/earnings_summary.h"

#include "core/utils/json_reader.h"

namespace brelmx {

EarningsSummary EarningsSummary::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  EarningsSummary summary;
  summary.totalEarnings = r.lenientDecimal({"total_earnings"}).value_or(0.0);
  summary.pendingEarnings = r.lenientDecimal({"pending_earnings"}).value_or(0.0);
  summary.confirmedEarnings = r.lenientDecimal({"confirmed_earnings"}).value_or(0.0);
  summary.paidEarnings = r.lenientDecimal({"paid_earnings"}).value_or(0.0);
  summary.periodEarnings = r.lenientDecimal({"period_earnings"}).value_or(0.0);
  summary.period = r.text({"period"});
  if (const nlohmann::ordered_json* byType = r.find({"by_type"})) {
    const JsonReader kinds(*byType);
    for (std::size_t i = 0; i < kKinds.size(); ++i) summary.byType[i] = kinds.lenientDecimal({kKinds[i]}).value_or(0.0);
  }
  summary.totalBandwidthMb = r.lenientDecimal({"total_bandwidth_mb"}).value_or(0.0);
  summary.totalUptimeHours = r.lenientDecimal({"total_uptime_hours"}).value_or(0.0);
  summary.totalConnections = r.integer({"total_connections"}).value_or(0);
  return summary;
}

QString EarningsSummary::uptimeFormatted() const {
  const double h = totalUptimeHours;
  if (h >= 24) return QString::number(h / 24, 'f', 1) + QStringLiteral(" days");
  return QString::number(h, 'f', 1) + QStringLiteral(" hours");
}

QString EarningsSummary::bandwidthFormatted() const {
  const double m = totalBandwidthMb;
  if (m >= 1048576) return QString::number(m / 1048576, 'f', 2) + QStringLiteral(" TB");
  if (m >= 1024) return QString::number(m / 1024, 'f', 1) + QStringLiteral(" GB");
  return QString::number(m, 'f', 0) + QStringLiteral(" MB");
}

}  // namespace brelmx
