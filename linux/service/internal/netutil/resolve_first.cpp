#include "internal/netutil/resolve_first.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

namespace brelmvpn::netutil {

core::Result<std::string> ResolveFirst(const std::string& host, AddressChoice choice) {
  addrinfo hints{};
  hints.ai_family = choice == AddressChoice::ipv4Only ? AF_INET : AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); rc != 0) {
    return core::Error(::gai_strerror(rc));
  }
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
  if (first.empty()) return core::Error("no addresses");
  return first;
}

}  // namespace brelmvpn::netutil
