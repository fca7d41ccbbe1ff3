/*
 * Reads a LAN scan and the devices it found from JSON. The scan's id, user and creation date are
 * required; the other fields fall back to a default or stay absent. One unreadable device throws
 * and so rejects the whole scan.
 */
#include "features/mesh/records/network_scan.h"

#include "core/utils/json_reader.h"

namespace brelmx::mesh {

NetworkScan NetworkScan::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  NetworkScan scan;
  scan.id = JsonReader::required(r.integer({"id"}), "id");
  scan.homeDeviceId = r.integer({"home_device_id"});
  scan.userId = JsonReader::required(r.integer({"user_id"}), "user_id");
  scan.scanType = MeshWireWords::networkScanType(r.text({"scan_type"}).value_or(QStringLiteral("QUICK")));
  scan.status = MeshWireWords::networkScanStatus(r.text({"status"}).value_or(QStringLiteral("PENDING")));
  scan.devicesFound = r.integer({"devices_found"});
  scan.startedAt = r.strictDate({"started_at"});
  scan.completedAt = r.strictDate({"completed_at"});
  scan.errorMessage = r.text({"error_message"});
  scan.createdAt = JsonReader::required(r.strictDate({"created_at"}), "created_at");
  if (const nlohmann::ordered_json* devices = r.objectList({"devices"})) {
    // The devices are collected apart and moved in at the end, so an empty list gives a present,
    // empty vector and a missing one leaves devices unset.
    std::vector<DiscoveredDevice> read;
    for (const auto& device : *devices) read.push_back(DiscoveredDevice::fromJson(device));
    scan.devices = std::move(read);
  }
  return scan;
}

}  // namespace brelmx::mesh
