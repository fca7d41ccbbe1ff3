/*
 * Reads the indicator database's counters from JSON, with zero or an empty list where the reader
 * yields no value.
 */
#include "features/security/records/threat_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

ThreatStats ThreatStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ThreatStats s;
  s.totalIndicators = r.integer({"total_indicators"}).value_or(0);
  s.last24h = r.integer({"last_24h"}).value_or(0);
  s.last7d = r.integer({"last_7d"}).value_or(0);
  s.byType = r.integerMap({"by_type"}).value_or(decltype(s.byType){});
  s.bySeverity = r.integerMap({"by_severity"}).value_or(decltype(s.bySeverity){});
  // A missing date becomes the time of parsing, not an invalid date.
  s.lastUpdated = r.strictDate({"last_updated"}).value_or(QDateTime::currentDateTime());
  return s;
}

}  // namespace brelmx
