/*
 * Builds a latency probe from the host's map; host and name are read just so a wrong kind throws.
 */
#include "features/scanner/records/latency_result.h"

#include "features/scanner/records/variant_map_reader.h"

namespace brelmx {

LatencyResult LatencyResult::fromMap(const QVariantMap& map) {
  const VariantMapReader r(map);
  LatencyResult l;
  l.latency = r.integer("latency").value_or(-1);
  l.reachable = r.flag("reachable").value_or(false);
  r.text("host");
  r.text("name");
  return l;
}

}  // namespace brelmx
