/*
 * Reads one earning from JSON, requiring its id, node and both record dates. Type and status words
 * go through MeshWireWords, which supplies a default for unknown ones.
 */
#include "features/mesh/records/token_earning.h"

#include "core/utils/json_reader.h"

namespace brelmx {

TokenEarning TokenEarning::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  TokenEarning earning;
  earning.id = JsonReader::required(r.integer({"id"}), "id");
  earning.nodeId = JsonReader::required(r.integer({"node_id"}), "node_id");
  earning.userId = r.integer({"user_id"});
  earning.partnerId = r.integer({"partner_id"});
  earning.earningType = MeshWireWords::earningType(r.text({"earning_type"}).value_or(QStringLiteral("BANDWIDTH")));
  earning.amount = r.lenientNumber({"amount"});
  earning.status = MeshWireWords::earningStatus(r.text({"status"}).value_or(QStringLiteral("PENDING")));
  // Unlike amount, which is a plain double, this stays unset when missing, so a caller can tell
  // "not given" from zero.
  earning.bandwidthMb = r.number({"bandwidth_mb"});
  earning.connectionTime = r.integer({"connection_time"});
  // A missing paid_at is no error, whatever the status says; the two are not checked against each
  // other.
  earning.paidAt = r.strictDate({"paid_at"});
  earning.createdAt = JsonReader::required(r.strictDate({"created_at"}), "created_at");
  earning.updatedAt = JsonReader::required(r.strictDate({"updated_at"}), "updated_at");
  return earning;
}

}  // namespace brelmx
