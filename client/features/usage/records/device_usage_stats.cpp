/*
 * Reads the device allowance from JSON, with one allowed device as the default.
 */
#include "features/usage/records/device_usage_stats.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DeviceUsageStats DeviceUsageStats::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DeviceUsageStats s;
  s.userId = r.integer({"user_id"}).value_or(0);
  s.maxDevices = r.integer({"max_devices"}).value_or(1);
  s.activeDevices = r.integer({"active_devices"}).value_or(0);
  // Taken as sent, not computed from the two counts above; when absent it is 0, which
  // `AddonProvider::isDeviceAtLimit` takes as full.
  s.availableSlots = r.integer({"available_slots"}).value_or(0);
  s.lastDeviceAdded = r.dateOrNone({"last_device_added"});
  s.deviceAddonsCount = r.integer({"device_addons_count"}).value_or(0);
  return s;
}

}  // namespace brelmx
