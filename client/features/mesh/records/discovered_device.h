#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace brelmx::mesh {

// A device that a LAN scan of the user's home node found.
struct DiscoveredDevice {
  qint64 id = 0;
  qint64 scanId = 0;
  QString ipAddress;
  std::optional<QString> macAddress;
  std::optional<QString> hostname;
  std::optional<QString> vendor;
  std::optional<QString> deviceType;
  std::optional<std::vector<qint64>> openPorts;
  QDateTime lastSeenAt;
  QDateTime createdAt;

  static DiscoveredDevice fromJson(const nlohmann::ordered_json& json);
  // A list as it is (whole numbers only); a text "[22, 80]" read leniently, keeping the
  // positive ports; anything else nothing.
  static std::optional<std::vector<qint64>> parseOpenPorts(const nlohmann::ordered_json* value);
};

}  // namespace brelmx::mesh
