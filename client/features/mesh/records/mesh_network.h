#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/mesh/records/mesh_peer.h"
#include "features/mesh/records/mesh_wire_words.h"

namespace brelmx {

// A private mesh network the user owns or belongs to.
struct MeshNetwork {
  qint64 id = 0;
  qint64 ownerId = 0;
  QString name;
  std::optional<QString> description;
  NetworkType networkType = NetworkType::private_;
  QString networkCidr = QStringLiteral("10.0.0.0/24");
  bool isActive = true;
  qint64 maxPeers = 10;
  qint64 peerCount = 0;
  std::optional<QString> joinCode;
  QDateTime createdAt;
  QDateTime updatedAt;
  // Absent when the answer had no peers at all.
  std::optional<std::vector<MeshPeer>> peers;

  // A missing id, owner_id, name or date, or one unreadable peer, is a JsonTypeError.
  static MeshNetwork fromJson(const nlohmann::ordered_json& json);
  // The twelve keys in their fixed order; the peers are not written.
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
