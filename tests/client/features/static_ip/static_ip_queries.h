#pragma once

#include <algorithm>
#include <string>

#include "features/static_ip/static_ip_provider.h"
#include "signed_in_devserver.h"

namespace brelmx::testing {

// The seeded account's active address (it holds two rules); 0 before the dashboard is in.
inline qint64 activeAllocationId(const StaticIpProvider& provider) {
  for (const auto& a : provider.allocations()) {
    if (a.status == StaticIpAllocationStatus::active) return a.id;
  }
  return 0;
}

inline long dashboardLoadsSince(const DevserverScript& dev, std::uint64_t mark) {
  const auto lines = dev.requestsSince(mark);
  return std::count(lines.begin(), lines.end(), std::string("GET /staticip/dashboard"));
}

}  // namespace brelmx::testing
