#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "features/scanner/records/network_scan.h"

namespace brelmx {

// One page of "/scanner/history": its scans (an unreadable one is logged and skipped) and totals.
struct ScanHistoryPage {
  std::vector<NetworkScan> scans;
  qint64 totalElements = 0;
  qint64 totalPages = 0;

  // The page is "data" when it holds an object, else the answer; another "data" throws.
  static ScanHistoryPage fromAnswer(const nlohmann::ordered_json& answer);
};

}  // namespace brelmx
