#pragma once

#include <QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

namespace brelmx {

// What sign-ins tell the backend about this device; empty members are left out of bodies.
struct DeviceFacts {
  QString deviceId;
  QString deviceName;
  QString pushToken;
  QString platform;
  QString appVersion;
  nlohmann::ordered_json clientMetadata;  // null: no metadata

  // From the client metadata (the cached record, else a fresh collection): its keyed device
  // id, its platform name as it stands, its push token and the record itself. A collection
  // that fails gives no facts at all. Never fails.
  static QCoro::Task<DeviceFacts> current();
};

}  // namespace brelmx
