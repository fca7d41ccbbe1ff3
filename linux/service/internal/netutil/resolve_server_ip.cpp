#include "internal/netutil/resolve_server_ip.h"

#include "internal/netutil/host_address.h"
#include "internal/netutil/resolve_first.h"

namespace brelmvpn::netutil {

std::string ResolveServerIP(const std::string& address) {
  if (address.empty()) return {};
  const std::string host = HostOf(address);
  if (IsIP(host)) return host;
  auto resolved = ResolveFirst(host, AddressChoice::ipv4First);
  return resolved ? *resolved : host;
}

}  // namespace brelmvpn::netutil
