#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "features/ads/records/user_ad_stats.h"

namespace brelmx {

// Whether the user may watch an ad now on the asked network: GET /ad/availability.
struct AdAvailability {
  bool canWatch = false;
  std::optional<UserAdStats> stats;

  static AdAvailability fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
