#pragma once

#include <string>

#include "internal/core/result.h"
#include "internal/tun/network_device.h"

namespace brelmvpn::tunnel {

// A /32 host route that keeps the tunnel's server on the old default gateway before the default
// route moves into the device. The host is that of "host:port" or the whole text; a name is
// resolved to its first IPv4 address, else its first address of any family.
core::Result<void> addBrelmConnectServerRoute(tun::NetworkDevice& adapter, const std::string& endpoint);
// The same, with the host cut at the first ":" and its own log lines.
core::Result<void> addVLESSServerRoute(tun::NetworkDevice& adapter, const std::string& endpoint);

}  // namespace brelmvpn::tunnel
