#include "host/scanner/swept_host_map.h"

#include <QVariantList>
#include <algorithm>
#include <initializer_list>

#include "host/scanner/oui_table.h"
#include "host/scanner/scan_profile.h"
#include "host/scanner/scan_range.h"

namespace brelmx {

namespace {

bool hasAny(const SweptHost& host, std::initializer_list<std::uint16_t> ports) {
  return std::any_of(ports.begin(), ports.end(), [&](std::uint16_t p) {
    return std::find(host.openPorts.begin(), host.openPorts.end(), p) != host.openPorts.end();
  });
}

// The first rule that matches; the ports a kind of device typically leaves open.
const char* guessType(const SweptHost& host) {
  if (host.isGateway) return "ROUTER";
  if (hasAny(host, {9100, 515, 631})) return "PRINTER";
  if (hasAny(host, {554})) return "CAMERA";
  if (hasAny(host, {2049, 548, 5001})) return "NAS";
  if (hasAny(host, {8008, 8009, 32400})) return "STREAMING_BOX";
  if (hasAny(host, {62078})) return "PHONE";
  if (hasAny(host, {1883, 8883})) return "IOT";
  if (hasAny(host, {3389, 5900, 139, 445})) return "COMPUTER";
  if (hasAny(host, {22, 25, 3306, 5432, 6379, 27017})) return "SERVER";
  return "UNKNOWN";
}

}  // namespace

QVariantMap sweptHostMap(const SweptHost& host) {
  QVariantList ports;
  for (const std::uint16_t port : host.openPorts) {
    QVariantMap entry{{QStringLiteral("port"), port}, {QStringLiteral("protocol"), QStringLiteral("TCP")}};
    const QString service = ScanProfile::serviceName(port);
    if (!service.isEmpty()) entry.insert(QStringLiteral("service"), service);
    ports.push_back(entry);
  }
  QVariantMap map{
      {QStringLiteral("ipAddress"), ScanRange::addressText(host.address)},
      {QStringLiteral("deviceType"), QString::fromLatin1(guessType(host))},
      {QStringLiteral("openPorts"), ports},
      {QStringLiteral("isOnline"), true},
      {QStringLiteral("responseTimeMs"), host.responseTimeMs},
  };
  if (!host.macAddress.isEmpty()) {
    map.insert(QStringLiteral("macAddress"), host.macAddress);
    const QString vendor = OuiTable::system().vendor(host.macAddress);
    if (!vendor.isEmpty()) map.insert(QStringLiteral("vendor"), vendor);
  }
  if (!host.hostname.isEmpty()) map.insert(QStringLiteral("hostname"), host.hostname);
  return map;
}

}  // namespace brelmx
