#include "features/scanner/host_device_parser.h"

#include <QDebug>
#include <set>

#include "core/utils/json_reader.h"
#include "features/scanner/records/variant_map_reader.h"

namespace brelmx {

namespace {

QString orNull(const std::optional<QString>& t) { return t ? *t : QStringLiteral("null"); }

}  // namespace

DiscoveredDevice HostDeviceParser::parse(const QVariantMap& map) {
  const VariantMapReader r(map);
  const auto ip = r.text("ipAddress");
  const auto hostname = r.text("hostname");
  const auto deviceName = r.text("deviceName");
  const auto manufacturer = r.text("manufacturer");
  const auto vendor = r.text("vendor");
  const auto mac = r.text("macAddress");
  const auto type = r.text("deviceType");
  qDebug().noquote() << "Native device data: IP=" + orNull(ip) + ", hostname=" + orNull(hostname) +
                            ", deviceName=" + orNull(deviceName) + ", manufacturer=" + orNull(manufacturer) +
                            ", vendor=" + orNull(vendor) + ", macAddress=" + orNull(mac) + ", deviceType=" + orNull(type);

  DiscoveredDevice d;
  d.ipAddress = ip.value_or(QString());
  d.id = d.ipAddress;
  d.deviceType = parseHostDeviceType(type.value_or(QStringLiteral("UNKNOWN")));
  const QString announced = deviceName.value_or(QString());
  d.hostname = !announced.isEmpty() && announced != d.ipAddress ? announced : hostname.value_or(QString());
  if (!manufacturer.value_or(QString()).isEmpty()) {
    d.vendor = manufacturer;
  } else {
    d.vendor = vendor.value_or(QString());
  }

  std::set<qint64> distinct;
  for (const QVariant& entry : r.list("openPorts").value_or(QVariantList())) {
    if (entry.typeId() != QMetaType::QVariantMap) throw JsonTypeError("openPorts is not a list of maps");
    const QVariantMap portMap = entry.toMap();
    const VariantMapReader port(portMap);
    PortInfo info;
    info.port = port.integer("port").value_or(0);
    info.protocol = port.text("protocol").value_or(QStringLiteral("TCP"));
    info.service = port.text("service");
    info.state = QStringLiteral("open");
    distinct.insert(info.port);
    d.openPorts.push_back(info);
  }
  QString risk = QStringLiteral("LOW");
  if (distinct.count(23) || distinct.count(21)) {
    risk = QStringLiteral("HIGH");
  } else if (distinct.size() > 5) {
    risk = QStringLiteral("MEDIUM");
  }
  d.securityRiskLevel = risk;
  d.vulnerabilityCount = risk == QLatin1String("HIGH") ? 2 : risk == QLatin1String("MEDIUM") ? 1 : 0;
  d.openPortCount = static_cast<qint64>(d.openPorts.size());
  d.macAddress = mac.value_or(QString());
  d.isOnline = r.flag("isOnline").value_or(true);
  d.responseTimeMs = r.integer("responseTimeMs").value_or(0);
  d.lastSeenAt = QDateTime::currentDateTime();
  d.firstSeenAt = d.lastSeenAt;
  return d;
}

}  // namespace brelmx
