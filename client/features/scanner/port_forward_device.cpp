#include "features/scanner/port_forward_device.h"

#include <QVariantList>

namespace brelmx {

QVariantMap portForwardDevice(const DiscoveredDevice& device) {
  QVariantList ports;
  for (const PortInfo& p : device.openPorts) {
    QVariantMap port{{"port", static_cast<int>(p.port)}, {"protocol", p.protocol}};
    if (p.service && !p.service->isEmpty()) port.insert("service", *p.service);
    ports << port;
  }
  return {{"ipAddress", device.ipAddress},
          {"displayName", device.displayName()},
          {"deviceType", static_cast<int>(device.deviceType)},
          {"isOnline", device.isOnline},
          {"openPorts", ports}};
}

}  // namespace brelmx
