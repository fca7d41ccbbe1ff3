#pragma once

#include <QDateTime>
#include <nlohmann/json.hpp>
#include <vector>

#include "features/scanner/records/discovered_device.h"
#include "features/scanner/records/network_scan.h"

namespace brelmx {

// The body of POST "/scanner/sync": network_cidr, scan_type ("QUICK", "FULL", "DEEP"),
// started_at and completed_at in UTC with "Z", and one object per device.
class ScanSyncBody {
 public:
  static nlohmann::ordered_json build(const QDateTime& completedAt, const std::vector<DiscoveredDevice>& devices,
                                      const QString& networkCidr, NetworkScanType scanType, const QDateTime& startedAt);
  static QString scanTypeWord(NetworkScanType type);
};

}  // namespace brelmx
