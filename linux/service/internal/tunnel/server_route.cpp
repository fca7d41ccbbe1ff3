#include "internal/tunnel/server_route.h"

#include "internal/core/logger.h"
#include "internal/netutil/host_address.h"
#include "internal/netutil/resolve_first.h"

namespace brelmvpn::tunnel {
namespace {

// The two callers differ only in how they cut the host and in their log lines.
core::Result<void> addHostRoute(tun::NetworkDevice& adapter, const std::string& host, bool vless) {
  std::string address = host;
  if (!netutil::IsIP(host)) {
    auto resolved = netutil::ResolveFirst(host, netutil::AddressChoice::ipv4First);
    if (!resolved) return core::Error("failed to resolve server hostname " + host + ": " + resolved.error().message());
    address = *resolved;
    if (vless) BRELM_LOG("Resolved server hostname to IP: %s", address.c_str());
  }
  auto gateway = adapter.DefaultGateway();
  if (!gateway) return gateway.error();
  const std::string args = "route replace " + address + "/32 via " + *gateway + " metric 1";
  if (vless) {
    BRELM_LOG("Adding server route: ip %s", args.c_str());
  } else {
    BRELM_LOG("Adding BrelmConnect server route: ip %s", args.c_str());
  }
  return adapter.AddRoute(address + "/32", *gateway, 1);
}

}  // namespace

core::Result<void> addBrelmConnectServerRoute(tun::NetworkDevice& adapter, const std::string& endpoint) {
  return addHostRoute(adapter, netutil::HostOf(endpoint), false);
}

core::Result<void> addVLESSServerRoute(tun::NetworkDevice& adapter, const std::string& endpoint) {
  return addHostRoute(adapter, endpoint.substr(0, endpoint.find(':')), true);
}

}  // namespace brelmvpn::tunnel
