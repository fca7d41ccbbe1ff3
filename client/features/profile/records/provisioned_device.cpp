#include "features/profile/records/provisioned_device.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"

namespace brelmx {

ProvisionedDevice ProvisionedDevice::fromJson(const nlohmann::ordered_json& json, const Clock& clock) {
  const JsonReader r(json);
  ProvisionedDevice d;
  d.id = r.anyAsText({"id"});
  d.uuid = r.text({"uuid"});
  d.deviceName = r.text({"device_name"});
  d.deviceType = r.text({"device_type"});
  d.status = r.text({"status"});
  d.activationCode = r.text({"activation_code"});
  d.lastIp = r.text({"last_ip"});
  d.platform = r.text({"platform"});
  d.appVersion = r.text({"app_version"});
  d.activationExpires = r.dateOrNone({"activation_expires"});
  d.lastSeenAt = r.dateOrNone({"last_seen_at"});
  d.activatedAt = r.dateOrNone({"activated_at"});
  d.createdAt = r.dateOrNone({"created_at"}).value_or(clock.now());
  return d;
}

}  // namespace brelmx
