#pragma once

#include <boost/beast/http/fields.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "internal/core/result.h"
#include "internal/tunnel/brelm_connect_config.h"

namespace brelmvpn::tunnel {

// What the server's CONNECT answer announced about the tunnel.
struct CSTPTunnelParams {
  std::string tunnelIP;
  std::int64_t tunnelMTU = 0;
  std::vector<std::string> tunnelDNS;
  std::string sessionID;
  std::chrono::seconds keepaliveInterval{0};
  std::chrono::seconds dpdInterval{0};
  bool operator==(const CSTPTunnelParams&) const = default;
};

// The CONNECT request in one piece. Compression is never offered, since nothing here inflates.
// Fails when a value from the settings (host, cookie, user agent) holds a line break, which
// would let it add headers of its own.
core::Result<std::string> buildCSTPConnectRequest(const BrelmConnectConfig& config, const std::string& userAgent);

// Takes the tunnel parameters from the answer's X-CSTP-* headers (first value of each, names
// in any case); an MTU still 0 afterwards becomes 1406.
void parseCSTPHeaders(const boost::beast::http::fields& headers, CSTPTunnelParams& params);

// The keepalive loop's period: the DPD interval, or 20 s when it is 0 or above 30 s.
std::chrono::seconds cstpKeepaliveInterval(std::chrono::seconds dpdInterval);

}  // namespace brelmvpn::tunnel
