#include "internal/netutil/link_prefixes.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <bit>

namespace brelmvpn::netutil {
namespace {

// Masks `bytes` with `mask` in place and returns the mask's length in bits.
int applyMask(unsigned char* bytes, const unsigned char* mask, std::size_t size) {
  int bits = 0;
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] &= mask[i];
    bits += std::popcount(static_cast<unsigned>(mask[i]));
  }
  return bits;
}

std::string networkText(int family, const void* address, int bits) {
  char text[INET6_ADDRSTRLEN] = {};
  ::inet_ntop(family, address, text, sizeof text);
  return std::string(text) + "/" + std::to_string(bits);
}

}  // namespace

std::vector<LinkPrefix> LinkPrefixes() {
  std::vector<LinkPrefix> prefixes;
  ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return prefixes;
  for (const ifaddrs* entry = all; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr || !entry->ifa_netmask || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    LinkPrefix link{entry->ifa_name, {}, entry->ifa_addr->sa_family == AF_INET};
    if (entry->ifa_addr->sa_family == AF_INET) {
      in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
      const in_addr mask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr;
      const int bits = applyMask(reinterpret_cast<unsigned char*>(&address),
                                 reinterpret_cast<const unsigned char*>(&mask), sizeof address);
      link.prefix = networkText(AF_INET, &address, bits);
    } else if (entry->ifa_addr->sa_family == AF_INET6) {
      in6_addr address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr;
      if (IN6_IS_ADDR_LINKLOCAL(&address)) continue;
      const in6_addr mask = reinterpret_cast<const sockaddr_in6*>(entry->ifa_netmask)->sin6_addr;
      const int bits = applyMask(address.s6_addr, mask.s6_addr, sizeof address.s6_addr);
      link.prefix = networkText(AF_INET6, &address, bits);
    } else {
      continue;
    }
    const bool known = std::any_of(prefixes.begin(), prefixes.end(), [&](const LinkPrefix& p) {
      return p.interfaceName == link.interfaceName && p.prefix == link.prefix;
    });
    if (!known) prefixes.push_back(std::move(link));
  }
  ::freeifaddrs(all);
  return prefixes;
}

}  // namespace brelmvpn::netutil
