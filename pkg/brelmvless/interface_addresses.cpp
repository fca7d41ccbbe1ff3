#include "brelmvless/interface_addresses.h"

#include <ifaddrs.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>

namespace brelmvless {

namespace {

int prefixLength(const std::uint8_t* mask, std::size_t size) {
  int n = 0;
  for (std::size_t i = 0; i < size; ++i) n += __builtin_popcount(mask[i]);
  return n;
}

}  // namespace

Result<InterfaceAddresses> interfaceAddresses(const std::string& interfaceName) {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return Error(std::string("getifaddrs: ") + std::strerror(errno));
  InterfaceAddresses found;
  for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_netmask == nullptr || interfaceName != a->ifa_name) continue;
    InterfaceAddress ia;
    if (a->ifa_addr->sa_family == AF_INET && !found.v4) {
      const auto* sin = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      const auto* mask = reinterpret_cast<const sockaddr_in*>(a->ifa_netmask);
      ia.address.version = 4;
      std::memcpy(ia.address.addr.data(), &sin->sin_addr, 4);
      ia.prefix = prefixLength(reinterpret_cast<const std::uint8_t*>(&mask->sin_addr), 4);
      found.v4 = ia;
    } else if (a->ifa_addr->sa_family == AF_INET6 && !found.v6) {
      const auto* sin6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      if (IN6_IS_ADDR_LINKLOCAL(&sin6->sin6_addr)) continue;
      const auto* mask = reinterpret_cast<const sockaddr_in6*>(a->ifa_netmask);
      ia.address.version = 6;
      std::memcpy(ia.address.addr.data(), &sin6->sin6_addr, 16);
      ia.prefix = prefixLength(reinterpret_cast<const std::uint8_t*>(&mask->sin6_addr), 16);
      found.v6 = ia;
    }
  }
  ::freeifaddrs(list);
  return found;
}

std::optional<IpEndpoint> neighbourAddress(const InterfaceAddress& local) {
  const std::size_t size = local.address.addrSize();
  const int bits = static_cast<int>(size * 8);
  if (local.prefix > bits - 2) return std::nullopt;
  IpEndpoint network = local.address;
  for (int i = local.prefix; i < bits; ++i) network.addr[i / 8] &= static_cast<std::uint8_t>(~(0x80 >> (i % 8)));
  for (std::uint8_t add = 1; add <= 2; ++add) {
    IpEndpoint candidate = network;
    candidate.addr[size - 1] = static_cast<std::uint8_t>(candidate.addr[size - 1] + add);
    if (candidate.addr != local.address.addr) return candidate;
  }
  return std::nullopt;
}

}  // namespace brelmvless
