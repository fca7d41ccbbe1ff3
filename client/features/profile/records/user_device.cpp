/*
 * Reads a device record from a JSON object and makes copies of it with the current mark changed.
 */
#include "features/profile/records/user_device.h"

#include "core/utils/json_reader.h"

namespace brelmx {

UserDevice UserDevice::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  UserDevice d;
  // A missing id becomes an empty string, while most other absent texts stay unset so that screens
  // can choose their own fallback.
  d.id = r.anyAsText({"id"}).value_or(QString());
  d.deviceId = r.text({"device_id"});
  d.name = r.text({"name", "device_name"}).value_or(QStringLiteral("Unknown Device"));
  d.model = r.text({"model", "device_model"});
  d.os = r.text({"os", "platform"});
  d.osVersion = r.text({"os_version"});
  d.appVersion = r.text({"app_version"});
  d.lastActive = r.dateOrNone({"last_active", "updated_at"});
  d.loginDate = r.dateOrNone({"login_date"});
  d.isCurrent = r.flag({"is_current"}).value_or(false);
  d.isActive = r.flag({"is_active"}).value_or(false);
  d.lastIp = r.text({"last_ip"});
  return d;
}

UserDevice UserDevice::withCurrent(bool current) const {
  // The original stays as it was; the change is made to a copy.
  UserDevice copy = *this;
  copy.isCurrent = current;
  return copy;
}

}  // namespace brelmx
