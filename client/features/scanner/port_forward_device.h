#pragma once

#include <QVariantMap>

#include "features/scanner/records/discovered_device.h"

namespace brelmx {

// A found device as the add-port-forward sheets read it: "ipAddress", "displayName",
// "deviceType" (the type's place in the list of types), "isOnline" and "openPorts" (maps of
// "port", "protocol" and, when known, "service").
QVariantMap portForwardDevice(const DiscoveredDevice& device);

}  // namespace brelmx
