#include "internal/netutil/resolve_first.h"

#include <arpa/inet.h>
#include <netdb.h>

namespace brelmvpn::netutil {

core::Result<std::string> ResolveFirst(const std::string& host, bool v4Only) {
  addrinfo hints{};
  hints.ai_family = v4Only ? AF_INET : AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); rc != 0) {
    return core::Error(::gai_strerror(rc));
  }
  std::string out;
  char text[INET6_ADDRSTRLEN] = {};
  if (found) {
    const void* addr = found->ai_family == AF_INET
                           ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr)
                           : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr);
    if (::inet_ntop(found->ai_family, addr, text, sizeof text)) out = text;
  }
  ::freeaddrinfo(found);
  if (out.empty()) return core::Error("no addresses");
  return out;
}

}  // namespace brelmvpn::netutil
