/*
 * Reads an earnings answer and formats two of its totals for display. The split by kind is stored
 * by position, so byType[i] belongs to kKinds[i]. The two formatting methods work from the stored
 * hours and megabytes and change nothing.
 */
#include "features/mesh/records/earnings_summary.h"

#include "core/utils/json_reader.h"

namespace brelmx {

EarningsSummary EarningsSummary::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  EarningsSummary summary;
  summary.totalEarnings = r.lenientNumber({"total_earnings"});
  summary.pendingEarnings = r.lenientNumber({"pending_earnings"});
  summary.confirmedEarnings = r.lenientNumber({"confirmed_earnings"});
  summary.paidEarnings = r.lenientNumber({"paid_earnings"});
  summary.periodEarnings = r.lenientNumber({"period_earnings"});
  summary.period = r.text({"period"});
  if (const nlohmann::ordered_json* byType = r.find({"by_type"})) {
    const JsonReader kinds(*byType);
    // One slot is written per name, so byType must be at least as long as kKinds; a new kind means
    // growing both.
    for (std::size_t i = 0; i < kKinds.size(); ++i) summary.byType[i] = kinds.lenientNumber({kKinds[i]});
  }
  summary.totalBandwidthMb = r.lenientNumber({"total_bandwidth_mb"});
  summary.totalUptimeHours = r.lenientNumber({"total_uptime_hours"});
  summary.totalConnections = r.integer({"total_connections"}).value_or(0);
  return summary;
}

QString EarningsSummary::uptimeFormatted() const {
  const double h = totalUptimeHours;
  // 36 hours gives "1.5 days"; 23.96 hours is still below the limit and rounds to "24.0 hours".
  if (h >= 24) return QString::number(h / 24, 'f', 1) + QStringLiteral(" days");
  return QString::number(h, 'f', 1) + QStringLiteral(" hours");
}

QString EarningsSummary::bandwidthFormatted() const {
  const double m = totalBandwidthMb;
  if (m >= 1048576) return QString::number(m / 1048576, 'f', 2) + QStringLiteral(" TB");
  // 1536 MB gives "1.5 GB", and 1,048,575 MB, just short of a terabyte, gives "1024.0 GB".
  if (m >= 1024) return QString::number(m / 1024, 'f', 1) + QStringLiteral(" GB");
  return QString::number(m, 'f', 0) + QStringLiteral(" MB");
}

}  // namespace brelmx
