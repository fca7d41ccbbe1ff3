/*
 * Reduces a pairing status answer to one enum value, while still reading the other keys so that a
 * wrongly typed one throws.
 */
#include "features/mesh/records/device_pairing_status_details.h"

#include "core/utils/json_reader.h"

namespace brelmx {

DevicePairingStatusDetails DevicePairingStatusDetails::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  JsonReader::required(r.text({"device_id"}), "device_id");
  DevicePairingStatusDetails details;
  // A missing status and a word that MeshWireWords does not know both end as manufactured.
  details.status = MeshWireWords::devicePairingStatus(r.text({"status"}).value_or(QStringLiteral("MANUFACTURED")));
  r.text({"setup_code"});
  r.strictDate({"expires_at"});
  r.integer({"node_id"});
  r.flag({"is_online"});
  r.strictDate({"last_seen"});
  r.text({"message"});
  return details;
}

}  // namespace brelmx
