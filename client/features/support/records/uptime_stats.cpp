#include "features/support/records/uptime_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

UptimeStats UptimeStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  UptimeStats stats;
  stats.uptimePercent = r.number({"uptime_percent"}).value_or(99.9);
  stats.totalIncidents = r.integer({"total_incidents"}).value_or(0);
  stats.totalDowntime = std::chrono::minutes(r.integer({"total_downtime_minutes"}).value_or(0));
  stats.measurementPeriodDays = r.integer({"measurement_period_days"});
  stats.componentUptime = r.numberMap({"component_uptime"}).value_or(decltype(stats.componentUptime){});
  stats.regionUptime = r.numberMap({"region_uptime"}).value_or(decltype(stats.regionUptime){});
  return stats;
}

QString UptimeStats::formattedUptime() const { return QString::number(uptimePercent, 'f', 2) + QLatin1Char('%'); }

}  // namespace brelmx
