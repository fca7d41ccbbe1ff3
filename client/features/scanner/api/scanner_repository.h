#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "features/scanner/api/scan_history_page.h"
#include "features/scanner/api/scanner_api.h"
#include "features/scanner/records/discovered_device.h"
#include "features/scanner/records/network_scan.h"

namespace brelmx {

struct ScanSyncResult {
  std::optional<QString> message;
  std::optional<NetworkScan> scan;
  bool success = false;
};

struct DeviceRenameResult {
  std::optional<DiscoveredDevice> device;
  std::optional<QString> message;
  bool success = false;
};

// The scanner's backend calls in records: the snake-case answers read as the camel-case
// records, the sync body built in its order. Holds no state; any number of calls may run.
class ScannerRepository {
 public:
  explicit ScannerRepository(RestApiClient& client) : m_api(client) {}

  QCoro::Task<ScanHistoryPage> getScanHistory();
  // One device that does not read fails the whole call.
  QCoro::Task<std::vector<DiscoveredDevice>> getScanDevices(QString scanId);
  // Never fails: a failure is the result's message, with success false.
  QCoro::Task<ScanSyncResult> syncScanResults(QDateTime completedAt, std::vector<DiscoveredDevice> devices,
                                              QString networkCidr, NetworkScanType scanType, QDateTime startedAt);
  QCoro::Task<DeviceRenameResult> updateDevice(QString customName, QString deviceId);

 private:
  ScannerApi m_api;
};

}  // namespace brelmx
