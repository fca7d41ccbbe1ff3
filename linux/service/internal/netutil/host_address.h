#pragma once

#include <string>

namespace brelmvpn::netutil {

// The host part of "host:port" or "[v6]:port"; any other text (a bare IPv6 address included)
// is the host already.
std::string HostOf(const std::string& address);
bool IsIPv4(const std::string& text);
// An IPv4 or IPv6 literal.
bool IsIP(const std::string& text);

}  // namespace brelmvpn::netutil
