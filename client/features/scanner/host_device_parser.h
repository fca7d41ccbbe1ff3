#pragma once

#include <QVariantMap>

#include "features/scanner/records/discovered_device.h"

namespace brelmx {

// A device map of the scanner host as a DiscoveredDevice: the shown name, the vendor, and the
// risk from the open ports (Telnet or FTP HIGH, six or more distinct ports MEDIUM, else LOW).
class HostDeviceParser {
 public:
  // Throws JsonTypeError when a key holds a value of another kind.
  static DiscoveredDevice parse(const QVariantMap& map);
};

}  // namespace brelmx
