#pragma once

#include <QVariantMap>

#include "host/scanner/host_sweep.h"

namespace brelmx {

// A swept host as the scanner channel's device map: address, MAC and its vendor, names, a device type
// guessed from the open ports, the ports with their usual services.
QVariantMap sweptHostMap(const SweptHost& host);

}  // namespace brelmx
