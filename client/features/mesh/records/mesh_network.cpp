/*
 * Converts a mesh network between JSON and its record. Reading applies defaults to the optional
 * settings, throws for missing required keys and reads each peer through MeshPeer::fromJson.
 * Writing uses the same key names, so its result can be read back, but the peers are then absent.
 */
#include "features/mesh/records/mesh_network.h"

#include "core/utils/json_reader.h"

namespace brelmx {

MeshNetwork MeshNetwork::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  MeshNetwork network;
  network.id = JsonReader::required(r.integer({"id"}), "id");
  network.ownerId = JsonReader::required(r.integer({"owner_id"}), "owner_id");
  network.name = JsonReader::required(r.text({"name"}), "name");
  network.description = r.text({"description"});
  // A missing type and an unknown word both become private_, so an unfamiliar network is not shown
  // as public.
  network.networkType = MeshWireWords::networkType(r.text({"network_type"}).value_or(QStringLiteral("PRIVATE")));
  // The fallback is the member's own initial value, which keeps the default range in one place,
  // the header.
  network.networkCidr = r.text({"network_cidr"}).value_or(network.networkCidr);
  network.isActive = r.flag({"is_active"}).value_or(true);
  network.maxPeers = r.integer({"max_peers"}).value_or(10);
  network.peerCount = r.integer({"peer_count"}).value_or(0);
  network.joinCode = r.text({"join_code"});
  network.createdAt = JsonReader::required(r.strictDate({"created_at"}), "created_at");
  network.updatedAt = JsonReader::required(r.strictDate({"updated_at"}), "updated_at");
  if (const nlohmann::ordered_json* peers = r.objectList({"peers"})) {
    // An empty list still sets peers, to an empty vector; that differs from no list at all, which
    // leaves it unset.
    std::vector<MeshPeer> read;
    for (const auto& peer : *peers) read.push_back(MeshPeer::fromJson(peer));
    network.peers = std::move(read);
  }
  return network;
}

nlohmann::ordered_json MeshNetwork::toJson() const {
  nlohmann::ordered_json json;
  json["id"] = id;
  json["owner_id"] = ownerId;
  json["name"] = name.toStdString();
  json["description"] = toJsonOrNull(description);
  // The enum is written as its upper-case word, the form networkType() maps back to the same
  // value.
  json["network_type"] = MeshWireWords::wire(networkType).toStdString();
  json["network_cidr"] = networkCidr.toStdString();
  json["is_active"] = isActive;
  json["max_peers"] = maxPeers;
  json["peer_count"] = peerCount;
  json["join_code"] = toJsonOrNull(joinCode);
  json["created_at"] = isoDateText(createdAt).toStdString();
  json["updated_at"] = isoDateText(updatedAt).toStdString();
  return json;
}

}  // namespace brelmx
