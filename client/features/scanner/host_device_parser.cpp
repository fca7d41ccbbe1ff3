#include "features/scanner/host_device_parser.h"

#include <QDebug>
#include <QVariantList>
#include <set>

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

[[noreturn]] void wrongKind(const QString& key, const char* expected) {
  throw JsonTypeError(QStringLiteral("%1 is not %2").arg(key, QLatin1String(expected)).toStdString());
}

std::optional<QString> text(const QVariantMap& map, const char* key) {
  const QVariant v = map.value(QLatin1String(key));
  if (!v.isValid() || v.isNull()) return std::nullopt;
  if (v.typeId() != QMetaType::QString) wrongKind(QLatin1String(key), "a text");
  return v.toString();
}

std::optional<qint64> integer(const QVariantMap& map, const char* key) {
  const QVariant v = map.value(QLatin1String(key));
  if (!v.isValid() || v.isNull()) return std::nullopt;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
      return v.toLongLong();
    default:
      wrongKind(QLatin1String(key), "a whole number");
  }
}

std::optional<bool> flag(const QVariantMap& map, const char* key) {
  const QVariant v = map.value(QLatin1String(key));
  if (!v.isValid() || v.isNull()) return std::nullopt;
  if (v.typeId() != QMetaType::Bool) wrongKind(QLatin1String(key), "true or false");
  return v.toBool();
}

QString orNull(const std::optional<QString>& t) { return t ? *t : QStringLiteral("null"); }

}  // namespace

DiscoveredDevice HostDeviceParser::parse(const QVariantMap& map) {
  const auto ip = text(map, "ipAddress");
  const auto hostname = text(map, "hostname");
  const auto deviceName = text(map, "deviceName");
  const auto manufacturer = text(map, "manufacturer");
  const auto vendor = text(map, "vendor");
  const auto mac = text(map, "macAddress");
  const auto type = text(map, "deviceType");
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

  const QVariant portsValue = map.value(QStringLiteral("openPorts"));
  if (portsValue.isValid() && !portsValue.isNull() && portsValue.typeId() != QMetaType::QVariantList) {
    wrongKind(QStringLiteral("openPorts"), "a list");
  }
  std::set<qint64> distinct;
  for (const QVariant& entry : portsValue.toList()) {
    if (entry.typeId() != QMetaType::QVariantMap) wrongKind(QStringLiteral("openPorts"), "a list of maps");
    const QVariantMap port = entry.toMap();
    PortInfo info;
    info.port = integer(port, "port").value_or(0);
    info.protocol = text(port, "protocol").value_or(QStringLiteral("TCP"));
    info.service = text(port, "service");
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
  d.isOnline = flag(map, "isOnline").value_or(true);
  d.responseTimeMs = integer(map, "responseTimeMs").value_or(0);
  d.lastSeenAt = QDateTime::currentDateTime();
  d.firstSeenAt = d.lastSeenAt;
  return d;
}

}  // namespace brelmx
