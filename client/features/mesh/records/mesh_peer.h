#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/mesh/records/mesh_wire_words.h"

namespace brelmx {

// One member of a mesh network.
struct MeshPeer {
  qint64 id = 0;
  std::optional<QString> userName;
  std::optional<QString> deviceName;
  PeerRole role = PeerRole::member;
  // The peer's address inside the network; empty when the backend gave none.
  QString assignedIp;
  std::optional<QDateTime> lastSeenAt;

  // Every key is type-checked; a missing id, network_id, user_id or one of the three dates
  // is a JsonTypeError.
  static MeshPeer fromJson(const nlohmann::ordered_json& json);

  // The user's name, else the device's, else "Peer " and the id.
  QString displayName() const;
  // Seen less than five minutes before `now`.
  bool isOnlineAt(const QDateTime& now) const;
};

}  // namespace brelmx
