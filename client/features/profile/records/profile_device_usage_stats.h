#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include <QtGlobal>

namespace brelmx {

// The account's device allowance as "/device-addons/stats" gives it.
struct ProfileDeviceUsageStats {
  std::optional<qint64> totalAllowedDevices;
  std::optional<qint64> currentlyActiveDevices;
  std::optional<qint64> availableSlots;

  // Strict: a present value of the wrong type throws JsonTypeError.
  static ProfileDeviceUsageStats fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
