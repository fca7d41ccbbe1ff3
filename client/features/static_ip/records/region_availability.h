#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// A region offered for a further static address.
struct RegionAvailability {
  QString region;
  QString displayName;
  QString countryCode;
  qint64 availableCount = 0;
  bool hasCapacity = false;
  std::optional<qint64> latencyMs;

  static RegionAvailability fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
