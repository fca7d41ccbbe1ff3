/*
 * Reads the mesh-wide totals from JSON, keeping three figures and only type-checking the rest.
 */
#include "features/mesh/records/node_statistics.h"

#include "core/utils/json_reader.h"

namespace brelmx {

NodeStatistics NodeStatistics::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  NodeStatistics stats;
  // The answer is in gigabytes and the field in units of 1024 of them: 2048 becomes 2.0.
  stats.totalBandwidthTb = r.lenientNumber({"total_bandwidth_served_gb"}) / 1024.0;
  stats.totalNodes = r.integer({"total_nodes"}).value_or(0);
  stats.onlineNodes = r.integer({"online_nodes"}).value_or(0);
  for (const char* key : {"home_nodes", "datacenter_nodes", "total_networks", "total_users", "total_connections"}) {
    r.integer({key});
  }
  return stats;
}

}  // namespace brelmx
