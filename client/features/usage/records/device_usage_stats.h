#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's device allowance and how much of it is in use.
struct DeviceUsageStats {
  qint64 userId = 0;
  qint64 maxDevices = 1;
  qint64 activeDevices = 0;
  qint64 availableSlots = 0;
  std::optional<QDateTime> lastDeviceAdded;
  qint64 deviceAddonsCount = 0;

  static DeviceUsageStats fromJson(const nlohmann::ordered_json& json);
  bool operator==(const DeviceUsageStats&) const = default;
};

}  // namespace brelmx
