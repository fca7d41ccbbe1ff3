#include "features/scanner/api/scan_sync_body.h"

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

std::string utcText(const QDateTime& time) { return isoDateText(time.toUTC()).toStdString(); }

}  // namespace

QString ScanSyncBody::scanTypeWord(NetworkScanType type) {
  switch (type) {
    case NetworkScanType::quick: return QStringLiteral("QUICK");
    case NetworkScanType::normal: return QStringLiteral("FULL");
    case NetworkScanType::deep: return QStringLiteral("DEEP");
  }
  return QStringLiteral("FULL");
}

nlohmann::ordered_json ScanSyncBody::build(const QDateTime& completedAt, const std::vector<DiscoveredDevice>& devices,
                                           const QString& networkCidr, NetworkScanType scanType,
                                           const QDateTime& startedAt) {
  nlohmann::ordered_json body;
  body["network_cidr"] = networkCidr.toStdString();
  body["scan_type"] = scanTypeWord(scanType).toStdString();
  body["started_at"] = utcText(startedAt);
  body["completed_at"] = utcText(completedAt);
  body["devices"] = nlohmann::ordered_json::array();
  for (const DiscoveredDevice& d : devices) {
    nlohmann::ordered_json device;
    device["ip_address"] = d.ipAddress.toStdString();
    device["mac_address"] = toJsonOrNull(d.macAddress);
    device["hostname"] = toJsonOrNull(d.hostname);
    device["vendor"] = toJsonOrNull(d.vendor);
    device["device_type"] = deviceTypeWord(d.deviceType).toStdString();
    device["open_ports"] = nlohmann::ordered_json::array();
    for (const PortInfo& p : d.openPorts) device["open_ports"].push_back(p.port);
    device["last_seen_at"] = utcText(d.lastSeenAt.value_or(QDateTime::currentDateTime()));
    body["devices"].push_back(device);
  }
  return body;
}

}  // namespace brelmx
