#include "features/scanner/api/scanner_repository.h"

#include <QDebug>

#include "core/utils/json_reader.h"
#include "features/scanner/api/camel_case_keys.h"
#include "features/scanner/api/scan_sync_body.h"

namespace brelmx {

namespace {

using Json = ScannerApi::Json;

// A record under `key` of an answer, read after its keys are converted; absent stays absent.
template <typename Record>
std::optional<Record> recordUnder(const Json& answer, const char* key) {
  const Json* value = JsonReader(answer).find({key});
  if (!value) return std::nullopt;
  if (!value->is_object()) throw JsonTypeError(std::string("'") + key + "' is not an object");
  return Record::fromJson(CamelCaseKeys::convert(*value));
}

}  // namespace

QCoro::Task<ScanHistoryPage> ScannerRepository::getScanHistory() {
  const Json answer = co_await m_api.getScanHistory();
  co_return ScanHistoryPage::fromAnswer(answer);
}

QCoro::Task<std::vector<DiscoveredDevice>> ScannerRepository::getScanDevices(QString scanId) {
  const Json answer = co_await m_api.getScanDevices(std::move(scanId));
  std::vector<DiscoveredDevice> devices;
  for (const Json& item : answer) {
    if (!item.is_object()) throw JsonTypeError("a scan's device is not an object");
    devices.push_back(DiscoveredDevice::fromJson(CamelCaseKeys::convert(item)));
  }
  co_return devices;
}

QCoro::Task<ScanSyncResult> ScannerRepository::syncScanResults(QDateTime completedAt,
                                                               std::vector<DiscoveredDevice> devices,
                                                               QString networkCidr, NetworkScanType scanType,
                                                               QDateTime startedAt) {
  ScanSyncResult result;
  try {
    Json body = ScanSyncBody::build(completedAt, devices, networkCidr, scanType, startedAt);
    qInfo().noquote() << QStringLiteral("Sync request: network_cidr=%1, scan_type=%2, devices=%3")
                             .arg(networkCidr, ScanSyncBody::scanTypeWord(scanType))
                             .arg(devices.size());
    if (!devices.empty()) {
      qInfo().noquote() << "First device: " + QString::fromStdString(body["devices"][0].dump());
    }
    const Json answer = co_await m_api.syncScanResults(std::move(body));
    const JsonReader r(answer);
    result.success = r.flag({"success"}).value_or(false);
    result.message = r.text({"message"});
    result.scan = recordUnder<NetworkScan>(answer, "scan");
  } catch (const std::exception& e) {
    result = ScanSyncResult{QString::fromUtf8(e.what()), std::nullopt, false};
  }
  co_return result;
}

QCoro::Task<DeviceRenameResult> ScannerRepository::updateDevice(QString customName, QString deviceId) {
  const Json answer = co_await m_api.updateDevice(std::move(customName), std::move(deviceId));
  const JsonReader r(answer);
  DeviceRenameResult result;
  result.success = r.flag({"success"}).value_or(false);
  result.message = r.text({"message"});
  result.device = recordUnder<DiscoveredDevice>(answer, "device");
  co_return result;
}

}  // namespace brelmx
