#pragma once

#include "core/services/network_endpoints.h"

namespace brelmx::testing {

// Every outside lookup of the start-up (geo-IP, IPv6 test and echo) goes to a closed loopback
// port and fails at once; the control-plane port stays the servers' own.
inline NetworkEndpoints closedEndpoints() {
  NetworkEndpoints e;
  e.traceOrigin = e.countryIsoOrigin = e.countryTextOrigin = e.countryJsonOrigin = e.ipv6EchoOrigin =
      QStringLiteral("http://127.0.0.1:9");
  e.ipv6TestHosts = {QStringLiteral("::1")};
  e.ipv6TestPort = 9;
  return e;
}

}  // namespace brelmx::testing
