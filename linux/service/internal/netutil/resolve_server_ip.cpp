#include "internal/netutil/resolve_server_ip.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include "internal/netutil/host_address.h"

namespace brelmvpn::netutil {

std::string ResolveServerIP(const std::string& address) {
  if (address.empty()) return {};
  const std::string host = HostOf(address);
  if (IsIP(host)) return host;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return host;
  std::string first;
  std::string firstV4;
  char text[INET6_ADDRSTRLEN] = {};
  for (const addrinfo* ai = found; ai && firstV4.empty(); ai = ai->ai_next) {
    bool v4 = false;
    if (ai->ai_family == AF_INET) {
      ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr, text, sizeof text);
      v4 = true;
    } else if (ai->ai_family == AF_INET6) {
      const auto& a6 = reinterpret_cast<const sockaddr_in6*>(ai->ai_addr)->sin6_addr;
      // An IPv4-mapped address counts as IPv4, in dotted form.
      v4 = IN6_IS_ADDR_V4MAPPED(&a6);
      if (v4) {
        ::inet_ntop(AF_INET, &a6.s6_addr[12], text, sizeof text);
      } else {
        ::inet_ntop(AF_INET6, &a6, text, sizeof text);
      }
    } else {
      continue;
    }
    if (first.empty()) first = text;
    if (v4) firstV4 = text;
  }
  ::freeaddrinfo(found);
  if (!firstV4.empty()) return firstV4;
  return first.empty() ? host : first;
}

}  // namespace brelmvpn::netutil
