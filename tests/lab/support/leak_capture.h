#pragma once

#include <string>
#include <vector>

namespace brelm::lab {

// Where the VPN server is reached: an address, and a port there (-1: every port).
struct ServerEndpoint {
  std::string address;
  int port = -1;
};

// Every IP packet that leaves one interface outside the tunnel: all outgoing IPv4 and IPv6
// except what goes to the VPN server (name lookups to it count all the same) with the
// kernel's errors back to it (but for those about a lookup or its answer), DHCP to the
// broadcast address, and IPv6 neighbour discovery and multicast listener reports. Seen
// through an AF_PACKET socket of the calling process's namespace, open from construction on.
class LeakCapture {
 public:
  LeakCapture(const std::string& interfaceName, std::vector<ServerEndpoint> server);
  ~LeakCapture();
  LeakCapture(const LeakCapture&) = delete;
  LeakCapture& operator=(const LeakCapture&) = delete;

  // The leaks captured since the last call, one line each ("udp 10.250.0.2:40000 > 10.250.0.1:53").
  std::vector<std::string> take();

 private:
  bool toServer(const std::string& address, int port, bool unreachable) const;

  int m_fd = -1;
  std::vector<ServerEndpoint> m_server;
};

}  // namespace brelm::lab
