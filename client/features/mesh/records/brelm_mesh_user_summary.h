#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/mesh/records/brelm_mesh_node.h"

namespace brelmx {

// The signed-in user's mesh figures; all zero and no primary node when they could not be loaded.
struct BrelmMeshUserSummary {
  qint64 totalNodes = 0;
  qint64 onlineNodes = 0;
  double totalEarnings = 0.0;
  double pendingEarnings = 0.0;
  std::optional<BrelmMeshNode> primaryNode;

  static BrelmMeshUserSummary fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
