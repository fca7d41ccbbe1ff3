#include "host/scanner/wifi_details.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <algorithm>

namespace brelmx {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kRoot = QStringLiteral("/org/freedesktop/NetworkManager");
// A missing daemon answers at once; a hung one must not hold the network tab.
constexpr int kCallTimeoutMs = 1500;

// NM_802_11_AP_FLAGS_PRIVACY and the key-management bits of NM_802_11_AP_SEC.
constexpr unsigned kPrivacy = 0x1;
constexpr unsigned kKeyMgmtSae = 0x400;
constexpr unsigned kKeyMgmtOwe = 0x800;
constexpr unsigned kKeyMgmtSuiteB192 = 0x2000;

QList<QDBusObjectPath> paths(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
  return value.value<QList<QDBusObjectPath>>();
}

bool isObject(const QDBusObjectPath& path) { return !path.path().isEmpty() && path.path() != QLatin1String("/"); }

}  // namespace

int WifiDetails::rssiOfStrength(int percent) { return std::clamp(percent, 30, 100) - 120; }

QString WifiDetails::securityOf(unsigned flags, unsigned wpaFlags, unsigned rsnFlags) {
  if (rsnFlags & (kKeyMgmtSae | kKeyMgmtOwe | kKeyMgmtSuiteB192)) return QStringLiteral("WPA3");
  if (rsnFlags != 0) return QStringLiteral("WPA2");
  if (wpaFlags != 0) return QStringLiteral("WPA");
  if (flags & kPrivacy) return QStringLiteral("WEP");
  return QStringLiteral("NONE");
}

NetworkManagerWifi::NetworkManagerWifi(QDBusConnection bus) : m_bus(std::move(bus)) {}

QVariant NetworkManagerWifi::property(const QString& path, const QString& interface, const QString& name) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("Get"));
  call << interface << name;
  const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

std::optional<WifiDetails> NetworkManagerWifi::activeAccessPoint() {
  if (!m_bus.isConnected()) return std::nullopt;
  const QString nm = QStringLiteral("org.freedesktop.NetworkManager");
  QList<QDBusObjectPath> connections;
  const QDBusObjectPath primary = property(kRoot, nm, QStringLiteral("PrimaryConnection")).value<QDBusObjectPath>();
  if (isObject(primary)) connections << primary;
  for (const QDBusObjectPath& c : paths(property(kRoot, nm, QStringLiteral("ActiveConnections")))) {
    if (!connections.contains(c)) connections << c;
  }
  for (const QDBusObjectPath& connection : connections) {
    const QVariant devices =
        property(connection.path(), nm + QStringLiteral(".Connection.Active"), QStringLiteral("Devices"));
    for (const QDBusObjectPath& device : paths(devices)) {
      const QDBusObjectPath ap =
          property(device.path(), nm + QStringLiteral(".Device.Wireless"), QStringLiteral("ActiveAccessPoint"))
              .value<QDBusObjectPath>();
      if (!isObject(ap)) continue;
      const QString apInterface = nm + QStringLiteral(".AccessPoint");
      const auto get = [&](const char* name) { return property(ap.path(), apInterface, QString::fromLatin1(name)); };
      // An access point gone between the calls answers nothing.
      const QVariant ssid = get("Ssid");
      if (!ssid.isValid()) continue;
      WifiDetails details;
      // The SSID is bytes; UTF-8 by custom, shown replaced where it is not.
      details.ssid = QString::fromUtf8(ssid.toByteArray());
      details.bssid = get("HwAddress").toString().toUpper();
      if (const QVariant strength = get("Strength"); strength.isValid()) details.strength = strength.toInt();
      details.security =
          WifiDetails::securityOf(get("Flags").toUInt(), get("WpaFlags").toUInt(), get("RsnFlags").toUInt());
      return details;
    }
  }
  return std::nullopt;
}

}  // namespace brelmx
