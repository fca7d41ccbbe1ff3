#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/scanner/records/device_type.h"
#include "features/scanner/records/port_info.h"

namespace brelmx {

// One device on the local network, as the host found it or the backend stored it.
struct DiscoveredDevice {
  QString id;
  QString ipAddress;
  std::optional<QString> ipv6Address;
  std::optional<QString> macAddress;
  std::optional<QString> hostname;
  std::optional<QString> vendor;
  DeviceType deviceType = DeviceType::unknown;
  std::optional<QString> customName;
  bool isOnline = false;
  std::optional<qint64> responseTimeMs;
  std::vector<PortInfo> openPorts;
  qint64 openPortCount = 0;
  qint64 vulnerabilityCount = 0;
  std::optional<QString> securityRiskLevel;
  bool isGateway = false;
  std::optional<QString> osFingerprint;
  std::optional<QString> osType;
  std::optional<QString> osVersion;
  std::optional<QDateTime> lastSeenAt;
  std::optional<QDateTime> firstSeenAt;
  bool isNew = false;
  bool isBaseline = false;
  std::optional<QString> manufacturer;
  std::optional<QString> deviceName;
  std::optional<qint64> ttl;
  std::optional<QString> sshBanner;
  std::optional<QString> httpServer;
  std::optional<std::map<QString, QString>> serviceBanners;

  // The name every scanner view shows: the custom name, else an announced name or host name
  // that is not just the address, else the address.
  QString displayName() const;

  // Strict: a present value of the wrong kind throws JsonTypeError; no partial record.
  static DiscoveredDevice fromJson(const nlohmann::ordered_json& json);
  // The 28 keys in their fixed order.
  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmx
