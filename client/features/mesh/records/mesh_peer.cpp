/*
 * Reads one network member from JSON and answers two display questions about it: what to call it
 * and whether it counts as online. Many keys are read only to check them, and their values are not
 * kept.
 */
#include "features/mesh/records/mesh_peer.h"

#include "core/utils/json_reader.h"

namespace brelmx {

MeshPeer MeshPeer::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  MeshPeer peer;
  peer.id = JsonReader::required(r.integer({"id"}), "id");
  JsonReader::required(r.integer({"network_id"}), "network_id");
  JsonReader::required(r.integer({"user_id"}), "user_id");
  peer.userName = r.text({"user_name"});
  r.text({"user_email"});
  r.integer({"device_id"});
  peer.deviceName = r.text({"device_name"});
  peer.role = MeshWireWords::peerRole(r.text({"role"}).value_or(QStringLiteral("MEMBER")));
  // peerStatus() accepts every word, so only a status that is not text can fail here.
  MeshWireWords::peerStatus(r.text({"status"}).value_or(QStringLiteral("INACTIVE")));
  peer.assignedIp = r.text({"assigned_ip"}).value_or(QString());
  r.text({"public_key"});
  r.text({"endpoint"});
  peer.lastSeenAt = r.strictDate({"last_seen_at"});
  r.integer({"bytes_sent"});
  r.integer({"bytes_received"});
  r.flag({"is_approved"});
  // Passing the loop's key to required() as well lets the error name the date that is missing.
  for (const char* key : {"joined_at", "created_at", "updated_at"}) JsonReader::required(r.strictDate({key}), key);
  return peer;
}

QString MeshPeer::displayName() const {
  // Presence decides, not content: a user name that is present but empty is returned as it is.
  if (userName) return *userName;
  if (deviceName) return *deviceName;
  return QStringLiteral("Peer ") + QString::number(id);
}

bool MeshPeer::isOnlineAt(const QDateTime& now) const {
  // A peer never seen is offline. At 299,999 ms it is online, at 300,000 ms no longer; a last-seen
  // time after `now` gives a negative span and counts as online.
  return lastSeenAt && lastSeenAt->msecsTo(now) < 5 * 60 * 1000;
}

}  // namespace brelmx
