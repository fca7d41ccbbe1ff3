#pragma once

#include <QString>
#include <QVariantMap>

namespace brelmx {

// The host's DNS, HTTP and HTTPS check; latencies in milliseconds, -1 when not measured.
struct ConnectivityTestResult {
  bool isOnline = false;
  bool dnsResolution = false;
  bool httpConnectivity = false;
  bool httpsConnectivity = false;
  qint64 dnsLatency = -1;
  qint64 httpLatency = -1;
  qint64 httpsLatency = -1;

  static ConnectivityTestResult fromMap(const QVariantMap& map);
  QString text() const;
};

}  // namespace brelmx
