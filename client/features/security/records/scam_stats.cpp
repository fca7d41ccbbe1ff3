/*
 * Reads the account's scan counters from JSON, with zero for a counter that yields no value.
 */
#include "features/security/records/scam_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

ScamStats ScamStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  ScamStats s;
  s.totalScanned = r.integer({"total_scanned"}).value_or(0);
  s.scamsDetected = r.integer({"scams_detected"}).value_or(0);
  s.urlsChecked = r.integer({"urls_checked"}).value_or(0);
  s.qrCodesScanned = r.integer({"qr_codes_scanned"}).value_or(0);
  // decltype keeps the empty fallback in step with the field's declared type.
  s.byCategory = r.integerMap({"by_category"}).value_or(decltype(s.byCategory){});
  s.lastUpdated = r.strictDate({"last_updated"}).value_or(QDateTime::currentDateTime());
  return s;
}

}  // namespace brelmx
