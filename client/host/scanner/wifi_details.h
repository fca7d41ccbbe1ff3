#pragma once

#include <QDBusConnection>
#include <QString>
#include <optional>

namespace brelmx {

// The access point the computer is associated with, as the network manager describes it.
struct WifiDetails {
  QString ssid;
  QString bssid;                // upper case; empty when not given
  std::optional<int> strength;  // 0..100 %
  // "WPA3", "WPA2", "WPA", "WEP" or "NONE" (an open network).
  QString security;

  // NetworkManager's percentage is linear in the received power from -90 dBm (30 %) to
  // -20 dBm (100 %); this is that line read backwards, in -90..-20.
  static int rssiOfStrength(int percent);
  // The word for an access point's privacy flag and WPA and RSN (WPA2/WPA3) flags.
  static QString securityOf(unsigned flags, unsigned wpaFlags, unsigned rsnFlags);
};

// Where the Wi-Fi details come from. Blocking; called on a worker thread.
class WifiDetailsSource {
 public:
  virtual ~WifiDetailsSource() = default;
  // Nothing without a network manager, or when no Wi-Fi device has an active access point.
  virtual std::optional<WifiDetails> activeAccessPoint() = 0;
};

// NetworkManager over D-Bus: the active connections' devices, the first with an active access
// point, the primary connection's first.
class NetworkManagerWifi final : public WifiDetailsSource {
 public:
  explicit NetworkManagerWifi(QDBusConnection bus = QDBusConnection::systemBus());
  std::optional<WifiDetails> activeAccessPoint() override;

 private:
  QVariant property(const QString& path, const QString& interface, const QString& name);

  QDBusConnection m_bus;
};

}  // namespace brelmx
