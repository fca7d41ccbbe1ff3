#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/scanner/records/discovered_device.h"

namespace brelmx {

enum class NetworkScanType { quick, normal, deep };
enum class NetworkScanStatus { pending, running, completed, failed, cancelled };

// "QUICK", "NORMAL", "DEEP" as written in a scan record.
QString scanTypeWord(NetworkScanType type);
// "PENDING" … "CANCELLED".
QString scanStatusWord(NetworkScanStatus status);

// One scan of a network, local or stored by the backend.
struct NetworkScan {
  QString id;
  QString scanId;
  QString networkCidr;
  std::optional<QString> gatewayIp;
  NetworkScanType scanType = NetworkScanType::normal;
  NetworkScanStatus status = NetworkScanStatus::pending;
  qint64 totalDevices = 0;
  qint64 onlineDevices = 0;
  qint64 vulnerableDevices = 0;
  std::optional<qint64> securityScore;
  std::optional<QString> securityGrade;
  std::vector<DiscoveredDevice> devices;
  std::optional<QString> errorMessage;
  std::optional<qint64> durationMs;
  QDateTime createdAt;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> completedAt;

  // Strict; a missing createdAt or one unreadable device rejects the whole scan.
  static NetworkScan fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
