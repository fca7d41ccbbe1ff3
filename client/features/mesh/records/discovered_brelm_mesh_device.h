#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace brelmx {

// A mesh device that announced itself on the local network.
struct DiscoveredBrelmMeshDevice {
  QString deviceId;
  QString model;
  // The first resolved address, else the announced host name.
  QString ip;
  quint16 port = 0;
  // As the device sent it.
  QString status;
  std::optional<QString> version;
  QDateTime discoveredAt;

  // Only a device that says it has no owner yet ("UNCLAIMED", exactly) is offered for pairing.
  bool canPair() const { return status == QLatin1String("UNCLAIMED"); }
  // "ip:port", as the discovery page shows it.
  QString hostPort() const { return QStringLiteral("%1:%2").arg(ip).arg(port); }
  QString localApiUrl() const { return QStringLiteral("https://") + hostPort(); }
  QString toString() const;

  // The same device whatever else changed.
  bool operator==(const DiscoveredBrelmMeshDevice& other) const { return deviceId == other.deviceId; }
};

}  // namespace brelmx
