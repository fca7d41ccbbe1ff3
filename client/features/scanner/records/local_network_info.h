#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace brelmx {

// The local network as the scanner host reports it; every key optional.
struct LocalNetworkInfo {
  QString localIp;
  QString gateway;
  QString netmask;
  QString networkCidr;
  QString ssid = QStringLiteral("Unknown");
  QString bssid;
  QString macAddress;
  qint64 linkSpeed = 0;
  qint64 rssi = 0;
  // The Wi-Fi security word, only when the network manager said it.
  std::optional<QString> security;

  bool isConnected() const { return !localIp.isEmpty() && !networkCidr.isEmpty(); }

  // Throws JsonTypeError for a value of another kind.
  static LocalNetworkInfo fromMap(const QVariantMap& map);
  QString text() const;
};

}  // namespace brelmx
