#include "features/scanner/records/connectivity_test_result.h"

#include "features/scanner/records/variant_map_reader.h"

namespace brelmx {

ConnectivityTestResult ConnectivityTestResult::fromMap(const QVariantMap& map) {
  const VariantMapReader r(map);
  ConnectivityTestResult c;
  c.isOnline = r.flag("isOnline").value_or(false);
  c.dnsResolution = r.flag("dnsResolution").value_or(false);
  c.httpConnectivity = r.flag("httpConnectivity").value_or(false);
  c.httpsConnectivity = r.flag("httpsConnectivity").value_or(false);
  c.dnsLatency = r.integer("dnsLatency").value_or(-1);
  c.httpLatency = r.integer("httpLatency").value_or(-1);
  c.httpsLatency = r.integer("httpsLatency").value_or(-1);
  return c;
}

QString ConnectivityTestResult::text() const {
  const auto word = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
  return QStringLiteral("ConnectivityTestResult(online: %1, dns: %2, http: %3, https: %4)")
      .arg(word(isOnline), word(dnsResolution), word(httpConnectivity), word(httpsConnectivity));
}

}  // namespace brelmx
