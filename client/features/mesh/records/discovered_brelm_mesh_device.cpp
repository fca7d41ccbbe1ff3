/*
 * Formats a device as one line of text; the chained arg() calls fill the placeholders in rising
 * order, so their order matters.
 */
#include "features/mesh/records/discovered_brelm_mesh_device.h"

namespace brelmx {

QString DiscoveredBrelmMeshDevice::toString() const {
  return QStringLiteral("DiscoveredBrelmMeshDevice(deviceId: %1, model: %2, ip: %3:%4, status: %5)")
      .arg(deviceId, model, ip)
      .arg(port)
      .arg(status);
}

}  // namespace brelmx
