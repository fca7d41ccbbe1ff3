#pragma once

#include <QMetaObject>
#include <QObject>
#include <QVariantList>
#include <functional>

namespace brelmx {

// The devices of the local network the add-port-forward sheet offers, held by whichever feature
// found them (the network scanner), so this feature names none of them. Each device is a map of
// "ipAddress", "displayName", "deviceType", "isOnline" and "openPorts" (maps of "port",
// "protocol", "service").
class LanDeviceSource {
 public:
  virtual ~LanDeviceSource() = default;

  // In the finder's order.
  virtual QVariantList portForwardDevices() const = 0;
  // Calls `changed` in `context` whenever the list may have changed, until either goes.
  virtual QMetaObject::Connection watchPortForwardDevices(QObject* context, std::function<void()> changed) = 0;
};

}  // namespace brelmx
