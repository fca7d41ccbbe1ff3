/*
 * Turns one node's JSON object into a record, checking the whole object as it goes. Fields that
 * are kept get a default when absent, while a few identifying ones must be present. Reads whose
 * result is dropped are deliberate: they reject a record with a wrongly typed field even though
 * nothing stores the value.
 */
#include "features/mesh/records/brelm_mesh_node.h"

#include "core/utils/json_reader.h"

namespace brelmx {

BrelmMeshNode BrelmMeshNode::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  BrelmMeshNode node;
  node.id = JsonReader::required(r.integer({"id"}), "id");
  JsonReader::required(r.text({"node_uuid"}), "node_uuid");
  for (const char* key : {"owner_user_id", "partner_id", "static_ips_available", "static_ips_used", "api_port",
                          "max_connections", "cpu_cores", "ram_mb"}) {
    r.integer({key});
  }
  for (const char* key : {"public_ip", "ddns_hostname", "device_type", "software_version"}) r.text({key});
  for (const char* key : {"has_static_ip", "supports_port_forward", "supports_bridge_node", "supports_ai",
                          "is_behind_cgnat", "supports_static_ip", "is_active"}) {
    r.flag({key});
  }
  node.deploymentType = MeshWireWords::deploymentType(r.text({"deployment_type"}).value_or(QStringLiteral("HOME")));
  node.region = r.text({"region"});
  node.regionDisplayName = r.text({"region_display_name"});
  node.countryCode = r.text({"country_code"});
  // Absent means true here, unlike the other kept flags, which fall back to false.
  node.canEarnTokens = r.flag({"can_earn_tokens"}).value_or(true);
  node.uploadMbps = r.integer({"upload_mbps"}).value_or(0);
  node.downloadMbps = r.integer({"download_mbps"}).value_or(0);
  node.online = r.flag({"online"}).value_or(false);
  // May be absent, but a date that is present has to be readable; created_at and updated_at below
  // must also exist.
  r.strictDate({"last_heartbeat"});
  node.currentConnections = r.integer({"current_connections"}).value_or(0);
  node.isMiningEnabled = r.flag({"is_mining_enabled"}).value_or(false);
  node.totalBandwidthServedGb = r.lenientNumber({"total_bandwidth_served_gb"});
  node.totalTokensEarned = r.lenientNumber({"total_tokens_earned"});
  JsonReader::required(r.strictDate({"created_at"}), "created_at");
  JsonReader::required(r.strictDate({"updated_at"}), "updated_at");
  return node;
}

}  // namespace brelmx
