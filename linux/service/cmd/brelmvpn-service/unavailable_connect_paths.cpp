/*
 * Builds a table of connect functions by protocol name, each returning an error that names its
 * protocol.
 */
#include "unavailable_connect_paths.h"

namespace brelmvpn::service {

std::map<std::string, tunnel::ConnectPath> unavailableConnectPaths() {
  std::map<std::string, tunnel::ConnectPath> paths;
  for (const char* protocol : {"wireguard", "vless", "brelmconnect", "ssh"}) {
    // Capturing the bare pointer is enough, because string literals live as long as the program.
    paths[protocol] = [protocol](const tunnel::ConnectConfig&, tunnel::VPNManager&) -> core::Result<void> {
      return core::Error(std::string("connect ") + protocol + ": no VPN engine in this build");
    };
  }
  return paths;
}

}  // namespace brelmvpn::service
