#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/ads/records/available_ad_provider.h"

namespace brelmx {

// The backend's answer on which ad networks may serve the user now.
struct AvailableProvidersResponse {
  bool success = false;
  QString detectedCountry;
  std::vector<AvailableAdProvider> providers;
  std::optional<QString> recommendedProvider;
  qint64 totalRemainingToday = 0;
  qint64 totalDailyLimit = 0;
  bool canWatchAny = false;
  qint64 globalCooldownSeconds = 0;
  std::optional<QString> currentProvider;
  bool shouldSwitch = false;
  std::optional<QString> switchToProvider;
  std::optional<QString> switchReason;

  // Lookups by exact API name.
  const AvailableAdProvider* currentProviderObject() const;
  // The first entry when the recommended name matches none.
  const AvailableAdProvider* recommendedProviderObject() const;
  const AvailableAdProvider* switchToProviderObject() const;

  static AvailableProvidersResponse fromJson(const nlohmann::ordered_json& json);
  // The cache form: no switch fields.
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
