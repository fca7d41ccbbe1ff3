#include "data/models/bridge_settings.h"

#include "core/utils/json_reader.h"

namespace brelmx {

const BridgeSettings& BridgeSettings::defaults() {
  static const BridgeSettings value;
  return value;
}

BridgeSettings BridgeSettings::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  BridgeSettings s;
  s.enabled = r.flag({"enabled"}).value_or(false);
  s.selectedBridgeId = r.anyAsText({"selectedBridgeId", "selected_bridge_id"});
  s.autoSelect = r.flag({"autoSelect", "auto_select"}).value_or(true);
  s.lastUsedBridgeId = r.anyAsText({"lastUsedBridgeId", "last_used_bridge_id"});
  return s;
}

nlohmann::ordered_json BridgeSettings::toJson() const {
  return {{"enabled", enabled},
          {"selectedBridgeId", toJsonOrNull(selectedBridgeId)},
          {"autoSelect", autoSelect},
          {"lastUsedBridgeId", toJsonOrNull(lastUsedBridgeId)}};
}

}  // namespace brelmx
