#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace brelmx {

// Where the scanner measures the path to the internet: a geo-IP service in the ip-api.com
// answer form, plain HTTP and HTTPS pages for the connectivity check, a name to resolve, a
// download and an upload address for the speed test, and hosts whose TCP connect time is the
// latency. Deployment values, so tests point them at loopback.
struct InternetEndpoints {
  struct Target {
    QString host;
    quint16 port = 0;
  };

  QUrl geoIp;
  QUrl http;
  QUrl https;
  QString dnsName;
  // Asked with "?bytes=N"; the body is N bytes.
  QUrl download;
  // Takes a POST body and answers 2xx.
  QUrl upload;
  QList<Target> latencyTargets;
  qint64 downloadBytes = 10'000'000;
  qint64 uploadBytes = 2'000'000;

  // Public services; BRELMX_SCANNER_PROBE_ORIGIN (an http(s) origin) puts every address on
  // that one origin, as the devserver serves them.
  static InternetEndpoints defaults();
  static InternetEndpoints onOrigin(const QUrl& origin);
};

}  // namespace brelmx
