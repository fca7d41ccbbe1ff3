#include "internal/netutil/host_address.h"

#include <arpa/inet.h>

namespace brelmvpn::netutil {

std::string HostOf(const std::string& address) {
  if (!address.empty() && address.front() == '[') {
    const auto close = address.find(']');
    if (close != std::string::npos) return address.substr(1, close - 1);
  }
  const auto colon = address.rfind(':');
  // More than one colon without brackets is a bare IPv6 address, not host:port.
  if (colon == std::string::npos || address.find(':') != colon) return address;
  return address.substr(0, colon);
}

bool IsIPv4(const std::string& text) {
  in_addr addr{};
  return ::inet_pton(AF_INET, text.c_str(), &addr) == 1;
}

bool IsIP(const std::string& text) {
  in6_addr addr6{};
  return IsIPv4(text) || ::inet_pton(AF_INET6, text.c_str(), &addr6) == 1;
}

}  // namespace brelmvpn::netutil
