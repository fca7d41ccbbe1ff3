/*
 * Turns a JSON object of mesh totals into a summary, reading absent counts as 0 and handing a
 * present primary_node on to BrelmMeshNode::fromJson.
 */
#include "features/mesh/records/brelm_mesh_user_summary.h"

#include "core/utils/json_reader.h"

namespace brelmx {

BrelmMeshUserSummary BrelmMeshUserSummary::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  BrelmMeshUserSummary summary;
  summary.totalNodes = r.integer({"total_nodes"}).value_or(0);
  summary.onlineNodes = r.integer({"online_nodes"}).value_or(0);
  summary.totalEarnings = r.lenientNumber({"total_earnings"});
  summary.pendingEarnings = r.lenientNumber({"pending_earnings"});
  // These two results are dropped; the reads serve only to check the type of a value that is
  // present.
  r.integer({"total_networks"});
  r.flag({"has_home_node"});
  if (const nlohmann::ordered_json* primary = r.find({"primary_node"})) {
    summary.primaryNode = BrelmMeshNode::fromJson(*primary);
  }
  return summary;
}

}  // namespace brelmx
