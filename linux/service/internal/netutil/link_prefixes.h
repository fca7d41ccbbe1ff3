#pragma once

#include <string>
#include <vector>

namespace brelmvpn::netutil {

// A network a link of this machine is on: "10.250.0.0/24" on "eth0".
struct LinkPrefix {
  std::string interfaceName;
  std::string prefix;
  bool ipv4 = true;
};

// The networks of every address the machine's links have now, loopback and IPv6 link-local
// addresses left out; one entry per link and network.
std::vector<LinkPrefix> LinkPrefixes();

}  // namespace brelmvpn::netutil
