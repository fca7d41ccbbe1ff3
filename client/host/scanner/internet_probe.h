#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QVariantMap>
#include <chrono>

#include "core/services/network_info.h"
#include "host/scanner/internet_endpoints.h"

namespace brelmx {

// Measures the path to the internet with real requests: the external address and who holds
// it, TCP connect latencies, a DNS/HTTP/HTTPS check and a download and upload speed test.
// Answers carry the keys of the client's readings; runs on the thread that calls it.
class InternetProbe {
 public:
  struct Timeouts {
    std::chrono::milliseconds probe{5000};
    std::chrono::milliseconds transfer{30000};
  };

  InternetProbe(InternetEndpoints endpoints, Timeouts timeouts);

  // What was measured; without an answer of any geo-IP service no external address.
  QCoro::Task<QVariantMap> internetInfo();
  QCoro::Task<QVariantMap> connectivity();
  // Throws PlatformError when the download or the upload fails.
  QCoro::Task<QVariantMap> speedTest();

 private:
  struct Fetched {
    bool ok = false;  // a 2xx answer, read to its end
    QByteArray body;
    qint64 bytes = 0;
    qint64 elapsedMs = 0;
    qint64 elapsedUs = 0;
    QString error;
  };
  static QVariantMap latencyMap(const QString& host, bool reachable, qint64 ms);
  static QVariantMap connectivityMap(qint64 dnsMs, const Fetched& http, const Fetched& https);
  static QVariantMap speedMap(const Fetched& down, const Fetched& up, const Fetched& ping, qint64 uploadBytes);
  QCoro::Task<Fetched> fetch(QUrl url, QByteArray upload, std::chrono::milliseconds timeout);
  QCoro::Task<QVariantList> latencies();
  // The first geo-IP record that names the external address, each service asked in turn.
  QCoro::Task<std::optional<NetworkInfo>> geoLookup(QString connectionType);
  // Milliseconds to resolve the name, -1 when it does not resolve.
  QFuture<qint64> resolve(const QString& name);

  InternetEndpoints m_endpoints;
  Timeouts m_timeouts;
  QNetworkAccessManager m_network;
};

}  // namespace brelmx
