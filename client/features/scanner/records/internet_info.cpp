#include "features/scanner/records/internet_info.h"

#include "core/utils/json_reader.h"
#include "features/scanner/records/variant_map_reader.h"

namespace brelmx {

qint64 InternetInfo::averageLatency() const {
  qint64 sum = 0;
  qint64 count = 0;
  for (const LatencyResult& l : latencies) {
    if (!l.reachable) continue;
    sum += l.latency;
    ++count;
  }
  return count == 0 ? 0 : sum / count;
}

InternetInfo InternetInfo::fromMap(const QVariantMap& map) {
  const VariantMapReader r(map);
  InternetInfo i;
  i.connectionType = r.text("connectionType").value_or(QStringLiteral("Unknown"));
  i.externalIp = r.text("externalIp");
  i.isp = r.text("isp");
  i.country = r.text("country");
  i.city = r.text("city");
  for (const QVariant& entry : r.list("latencies").value_or(QVariantList{})) {
    if (entry.typeId() != QMetaType::QVariantMap) throw JsonTypeError("latencies holds an entry that is not a map");
    i.latencies.push_back(LatencyResult::fromMap(entry.toMap()));
  }
  i.hasInternet = r.flag("hasInternet").value_or(false);
  for (const char* key : {"isConnected", "hasValidated"}) r.flag(key);
  for (const char* key : {"org", "asn", "countryCode", "region", "zip", "timezone"}) r.text(key);
  for (const char* key : {"latitude", "longitude"}) r.number(key);
  r.list("dnsServers");
  return i;
}

QString InternetInfo::text() const {
  const QString none = QStringLiteral("null");
  return QStringLiteral("InternetInfo(ip: %1, isp: %2, country: %3, type: %4)")
      .arg(externalIp.value_or(none), isp.value_or(none), country.value_or(none), connectionType);
}

}  // namespace brelmx
