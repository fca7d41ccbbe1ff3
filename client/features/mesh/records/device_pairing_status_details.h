#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

#include "features/mesh/records/mesh_wire_words.h"

namespace brelmx {

// A device's pairing state as the backend reports it; only the status is kept.
struct DevicePairingStatusDetails {
  DevicePairingStatus status = DevicePairingStatus::manufactured;

  // Every key is type-checked and both dates parsed; a missing device_id is a JsonTypeError.
  static DevicePairingStatusDetails fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
