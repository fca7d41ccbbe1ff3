#include "features/profile/records/profile_device_usage_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

ProfileDeviceUsageStats ProfileDeviceUsageStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  return {r.integer({"total_allowed_devices"}), r.integer({"currently_active_devices"}),
          r.integer({"available_slots"})};
}

}  // namespace brelmx
