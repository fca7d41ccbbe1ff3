/*
 * Holds one scan with its progress and, when the answer included them, its devices.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/mesh/records/discovered_device.h"
#include "features/mesh/records/mesh_wire_words.h"

namespace brelmx::mesh {

// One LAN scan run by the user's home node.
struct NetworkScan {
  qint64 id = 0;
  std::optional<qint64> homeDeviceId;
  qint64 userId = 0;
  NetworkScanType scanType = NetworkScanType::quick;
  NetworkScanStatus status = NetworkScanStatus::pending;
  // The count is read from its own key and not derived from devices, so it can be present while
  // that list is absent.
  std::optional<qint64> devicesFound;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> completedAt;
  std::optional<QString> errorMessage;
  QDateTime createdAt;
  // Unset means the answer held no list; an empty vector means it held an empty one.
  std::optional<std::vector<DiscoveredDevice>> devices;

  static NetworkScan fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx::mesh
