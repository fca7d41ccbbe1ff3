#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/static_ip/records/region_availability.h"
#include "features/static_ip/records/static_ip_allocation.h"
#include "features/static_ip/records/static_ip_subscription.h"

namespace brelmx {

// The whole static-IP state of the user: plan, addresses and the regions on offer.
struct StaticIpDashboard {
  std::optional<StaticIpSubscription> subscription;
  std::vector<StaticIpAllocation> allocations;
  std::vector<RegionAvailability> availableRegions;

  // Reads an answer whose keys are already in camel case.
  static StaticIpDashboard fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
