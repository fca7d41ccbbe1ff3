/*
 * Reads one hop from the host's map and words it as a traceroute line.
 */
#include "features/scanner/records/traceroute_hop.h"

#include "features/scanner/records/variant_map_reader.h"

namespace brelmx {

TracerouteHop TracerouteHop::fromMap(const QVariantMap& map) {
  const VariantMapReader r(map);
  TracerouteHop h;
  h.hop = r.integer("hop").value_or(0);
  h.ip = r.text("ip");
  h.hostname = r.text("hostname");
  h.latency = r.integer("latency").value_or(-1);
  h.timeout = r.flag("timeout").value_or(false);
  // Not kept; the two reads make a wrong kind throw.
  r.flag("isDestination");
  r.text("error");
  return h;
}

QString TracerouteHop::text() const {
  // A timed-out hop is worded without address or latency, even if the map carried them.
  if (timeout) return QStringLiteral("TracerouteHop(%1: * * *)").arg(hop);
  return QStringLiteral("TracerouteHop(%1: %2 [%3] %4ms)")
      .arg(hop)
      .arg(ip.value_or(QStringLiteral("null")), hostname.value_or(QStringLiteral("null")))
      .arg(latency);
}

}  // namespace brelmx
