#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// The user's bridge choice, kept by the backend per account.
struct BridgeSettings {
  bool enabled = false;
  std::optional<QString> selectedBridgeId;
  bool autoSelect = true;
  std::optional<QString> lastUsedBridgeId;

  // Bridging off, automatic selection, no bridge chosen.
  static const BridgeSettings& defaults();
  static BridgeSettings fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  friend bool operator==(const BridgeSettings&, const BridgeSettings&) = default;
};

}  // namespace brelmx
