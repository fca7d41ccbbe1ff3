#pragma once

#include <string>

#include "internal/core/result.h"

namespace brelmvpn::netutil {

enum class AddressChoice {
  ipv4Only,   // the first IPv4 address
  ipv4First,  // the first IPv4 address, else the first of any family
};

// An address of `host` as text, as `choice` picks it (an IPv4-mapped answer counts as IPv4,
// in dotted form), or the resolver's complaint ("no addresses" when it found none). The
// service's bypass routes are IPv4, so a dual-stack name whose first answer is IPv6 must not
// decide the route.
core::Result<std::string> ResolveFirst(const std::string& host, AddressChoice choice);

}  // namespace brelmvpn::netutil
