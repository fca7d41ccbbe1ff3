/*
 * Reads one region on offer from JSON, with defaults for missing values.
 */
#include "features/static_ip/records/region_availability.h"

#include "core/utils/json_reader.h"

namespace brelmx {

RegionAvailability RegionAvailability::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  RegionAvailability region;
  region.region = r.text({"region"}).value_or(QString());
  // Falls back on the region code, so region has to be read first.
  region.displayName = r.text({"displayName"}).value_or(region.region);
  region.countryCode = r.text({"countryCode"}).value_or(QString());
  region.availableCount = r.integer({"availableCount"}).value_or(0);
  region.hasCapacity = r.flag({"hasCapacity"}).value_or(false);
  // No default here: an unknown latency must not look like 0 ms.
  region.latencyMs = r.integer({"latencyMs"});
  return region;
}

}  // namespace brelmx
