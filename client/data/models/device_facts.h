#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// What sign-ins tell the backend about this device; empty members are left out of bodies.
struct DeviceFacts {
  QString deviceId;
  QString deviceName;
  QString pushToken;
  QString platform;
  nlohmann::ordered_json clientMetadata;  // null: no metadata
};

}  // namespace brelmx
