/*
 * Turns the host's map into a network record, absent keys falling back to defaults, and words it
 * for the log.
 */
#include "features/scanner/records/local_network_info.h"

#include "features/scanner/records/variant_map_reader.h"

namespace brelmx {

LocalNetworkInfo LocalNetworkInfo::fromMap(const QVariantMap& map) {
  const VariantMapReader r(map);
  LocalNetworkInfo n;
  n.localIp = r.text("localIp").value_or(QString());
  n.gateway = r.text("gateway").value_or(QString());
  n.netmask = r.text("netmask").value_or(QString());
  n.networkCidr = r.text("networkCidr").value_or(QString());
  n.ssid = r.text("ssid").value_or(QStringLiteral("Unknown"));
  n.bssid = r.text("bssid").value_or(QString());
  n.macAddress = r.text("macAddress").value_or(QString());
  n.linkSpeed = r.integer("linkSpeed").value_or(0);
  n.rssi = r.integer("rssi").value_or(0);
  // Left unset when absent, unlike the texts above, so unknown and empty stay apart.
  n.security = r.text("security");
  return n;
}

QString LocalNetworkInfo::text() const {
  const auto shown = [](const QString& s) { return s.isEmpty() ? QStringLiteral("null") : s; };
  // One arg call fills the four places together, so an ssid containing "%2" is not expanded again.
  return QStringLiteral("LocalNetworkInfo(ssid: %1, localIp: %2, gateway: %3, cidr: %4)")
      .arg(shown(ssid), shown(localIp), shown(gateway), shown(networkCidr));
}

}  // namespace brelmx
