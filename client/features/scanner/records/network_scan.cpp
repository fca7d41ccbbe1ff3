/*
 * Converts a scan record between JSON and its struct, using the same key names both ways. The
 * enums travel as upper-case words: scanTypeWord and scanStatusWord write them, and the two parse
 * helpers read them back with a fallback for unknown words. Devices are delegated to
 * DiscoveredDevice in both directions, so a change to its format changes the scan's format too.
 */
#include "features/scanner/records/network_scan.h"

#include "core/utils/json_reader.h"

namespace brelmx {

QString scanTypeWord(NetworkScanType type) {
  switch (type) {
    case NetworkScanType::quick: return QStringLiteral("QUICK");
    case NetworkScanType::normal: return QStringLiteral("NORMAL");
    case NetworkScanType::deep: return QStringLiteral("DEEP");
  }
  // Reached only by a value outside the enumerators; without a default label the compiler can
  // still warn about an enumerator that has no case.
  return QStringLiteral("NORMAL");
}

QString scanStatusWord(NetworkScanStatus status) {
  switch (status) {
    case NetworkScanStatus::pending: return QStringLiteral("PENDING");
    case NetworkScanStatus::running: return QStringLiteral("RUNNING");
    case NetworkScanStatus::completed: return QStringLiteral("COMPLETED");
    case NetworkScanStatus::failed: return QStringLiteral("FAILED");
    case NetworkScanStatus::cancelled: return QStringLiteral("CANCELLED");
  }
  return QStringLiteral("PENDING");
}

namespace {

// Case does not matter: "deep" becomes "DEEP" and gives deep, while an empty or unknown word gives
// normal.
NetworkScanType parseScanType(const QString& word) {
  const QString upper = word.toUpper();
  if (upper == QLatin1String("QUICK")) return NetworkScanType::quick;
  if (upper == QLatin1String("DEEP")) return NetworkScanType::deep;
  return NetworkScanType::normal;
}

NetworkScanStatus parseScanStatus(const QString& word) {
  const QString upper = word.toUpper();
  // Pending is not tried because it is the answer when nothing matches. Comparing with
  // scanStatusWord keeps reading and writing in step.
  for (const auto status : {NetworkScanStatus::running, NetworkScanStatus::completed, NetworkScanStatus::failed,
                            NetworkScanStatus::cancelled}) {
    if (upper == scanStatusWord(status)) return status;
  }
  return NetworkScanStatus::pending;
}

}  // namespace

NetworkScan NetworkScan::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  NetworkScan s;
  s.id = r.anyAsText({"id"}).value_or(QString());
  s.scanId = r.text({"scanId"}).value_or(QString());
  s.networkCidr = r.text({"networkCidr"}).value_or(QString());
  s.gatewayIp = r.text({"gatewayIp"});
  s.scanType = parseScanType(r.text({"scanType"}).value_or(QString()));
  s.status = parseScanStatus(r.text({"status"}).value_or(QString()));
  // The counts are taken from the record as they stand and are not derived from the devices list
  // read below.
  s.totalDevices = r.integer({"totalDevices"}).value_or(0);
  s.onlineDevices = r.integer({"onlineDevices"}).value_or(0);
  s.vulnerableDevices = r.integer({"vulnerableDevices"}).value_or(0);
  s.securityScore = r.integer({"securityScore"});
  s.securityGrade = r.text({"securityGrade"});
  if (const auto* devices = r.objectList({"devices"})) {
    for (const auto& device : *devices) s.devices.push_back(DiscoveredDevice::fromJson(device));
  }
  s.errorMessage = r.text({"errorMessage"});
  s.durationMs = r.integer({"durationMs"});
  // The one required date: the struct holds it without an optional, whereas the start and end may
  // be absent for a scan that has not got that far.
  const auto created = r.strictDate({"createdAt"});
  if (!created) throw JsonTypeError("createdAt is missing");
  s.createdAt = *created;
  s.startedAt = r.strictDate({"startedAt"});
  s.completedAt = r.strictDate({"completedAt"});
  return s;
}

nlohmann::ordered_json NetworkScan::toJson() const {
  nlohmann::ordered_json j;
  j["id"] = id.toStdString();
  j["scanId"] = scanId.toStdString();
  j["networkCidr"] = networkCidr.toStdString();
  j["gatewayIp"] = toJsonOrNull(gatewayIp);
  j["scanType"] = scanTypeWord(scanType).toStdString();
  j["status"] = scanStatusWord(status).toStdString();
  j["totalDevices"] = totalDevices;
  j["onlineDevices"] = onlineDevices;
  j["vulnerableDevices"] = vulnerableDevices;
  j["securityScore"] = toJsonOrNull(securityScore);
  j["securityGrade"] = toJsonOrNull(securityGrade);
  // Set first so that a scan without devices writes an empty list rather than leaving the key out.
  j["devices"] = nlohmann::ordered_json::array();
  for (const DiscoveredDevice& d : devices) j["devices"].push_back(d.toJson());
  j["errorMessage"] = toJsonOrNull(errorMessage);
  j["durationMs"] = toJsonOrNull(durationMs);
  j["createdAt"] = isoDateText(createdAt).toStdString();
  j["startedAt"] = toJsonOrNull(startedAt);
  j["completedAt"] = toJsonOrNull(completedAt);
  return j;
}

}  // namespace brelmx
