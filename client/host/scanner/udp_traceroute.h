#pragma once

#include <QString>
#include <QVariantList>
#include <chrono>
#include <cstdint>

namespace brelmx {

// The route to a host, hop by hop: one UDP datagram per hop to a high port with the TTL
// rising from 1, each answer read from the socket's error queue (time exceeded from a router,
// port unreachable from the destination). Blocking; no privileges needed.
class UdpTraceroute {
 public:
  // Hop maps (hop, ip, hostname, latency, timeout, isDestination) in hop order; it stops at
  // the destination, after `maxHops`, or after four silent hops in a row.
  static QVariantList run(std::uint32_t destination, int maxHops, std::chrono::milliseconds hopTimeout);
};

}  // namespace brelmx
