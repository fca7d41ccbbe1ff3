#include "brelmvless/ip_endpoint.h"

#include <arpa/inet.h>

namespace brelmvless {

std::string IpEndpoint::addressText() const {
  char text[INET6_ADDRSTRLEN] = {};
  ::inet_ntop(version == 4 ? AF_INET : AF_INET6, addr.data(), text, sizeof text);
  return text;
}

std::string IpEndpoint::text() const {
  const std::string a = addressText();
  return (version == 6 ? "[" + a + "]" : a) + ":" + std::to_string(port);
}

}  // namespace brelmvless
