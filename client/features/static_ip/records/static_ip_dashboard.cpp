/*
 * Assembles the whole dashboard from one JSON answer by passing each part to its own record's
 * fromJson(); an exception from any of them leaves the caller with no dashboard.
 */
#include "features/static_ip/records/static_ip_dashboard.h"

#include "core/utils/json_reader.h"

namespace brelmx {

StaticIpDashboard StaticIpDashboard::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  StaticIpDashboard dashboard;
  if (const auto* subscription = r.find({"subscription"})) {
    dashboard.subscription = StaticIpSubscription::fromJson(*subscription);
  }
  // A missing list leaves the vector empty, the same as an empty one.
  if (const auto* allocations = r.objectList({"allocations"})) {
    for (const auto& a : *allocations) dashboard.allocations.push_back(StaticIpAllocation::fromJson(a));
  }
  if (const auto* regions = r.objectList({"availableRegions"})) {
    for (const auto& region : *regions) dashboard.availableRegions.push_back(RegionAvailability::fromJson(region));
  }
  return dashboard;
}

}  // namespace brelmx
