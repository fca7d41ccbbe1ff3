#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/mesh/records/mesh_wire_words.h"

namespace brelmx {

// One compute node of the mesh, a home box or a data-centre machine.
struct BrelmMeshNode {
  qint64 id = 0;
  mesh::DeploymentType deploymentType = mesh::DeploymentType::home;
  std::optional<QString> region;
  std::optional<QString> regionDisplayName;
  std::optional<QString> countryCode;
  bool canEarnTokens = true;
  // Mbit/s.
  qint64 uploadMbps = 0;
  qint64 downloadMbps = 0;
  bool online = false;
  qint64 currentConnections = 0;
  bool isMiningEnabled = false;
  double totalBandwidthServedGb = 0.0;
  double totalTokensEarned = 0.0;

  // Every key is type-checked, also those not kept; a missing id, node_uuid, created_at or
  // updated_at, or an unreadable date, is a JsonTypeError.
  static BrelmMeshNode fromJson(const nlohmann::ordered_json& json);

  // "100/20 Mbps", download first, plain digits.
  QString speedFormatted() const {
    return QStringLiteral("%1/%2 Mbps").arg(downloadMbps).arg(uploadMbps);
  }
};

}  // namespace brelmx
