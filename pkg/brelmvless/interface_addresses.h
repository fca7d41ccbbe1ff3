#pragma once

#include <optional>
#include <string>

#include "brelmvless/ip_endpoint.h"
#include "brelmvless/result.h"

namespace brelmvless {

// An interface address with its prefix length.
struct InterfaceAddress {
  IpEndpoint address;  // port 0
  int prefix = 0;
};

// The first IPv4 address and the first IPv6 address outside fe80::/10 of the interface.
struct InterfaceAddresses {
  std::optional<InterfaceAddress> v4;
  std::optional<InterfaceAddress> v6;
};

Result<InterfaceAddresses> interfaceAddresses(const std::string& interfaceName);

// An address of the same subnet that is neither the interface's own, the network nor (IPv4)
// the broadcast address; none when the prefix leaves no room.
std::optional<IpEndpoint> neighbourAddress(const InterfaceAddress& local);

}  // namespace brelmvless
