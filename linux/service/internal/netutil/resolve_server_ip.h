#pragma once

#include <string>

namespace brelmvpn::netutil {

// The server's IP for firewall exceptions and host routes: the host part of "host[:port]",
// unchanged when it is a literal, else its first IPv4 address (then its first address);
// the host itself when the lookup fails.
std::string ResolveServerIP(const std::string& address);

}  // namespace brelmvpn::netutil
