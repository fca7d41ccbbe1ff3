#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "core/services/geo_ip_source.h"

namespace brelmx {

// Where the scanner measures the path to the internet: the geo-IP services, asked in turn until
// one names the external address, plain HTTP and HTTPS pages for the connectivity check, a name to resolve, a
// download and an upload address for the speed test, and hosts whose TCP connect time is the
// latency. Deployment values, so tests point them at loopback.
struct InternetEndpoints {
  struct Target {
    QString host;
    quint16 port = 0;
  };

  QList<GeoIpSource> geoIp;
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

  // Public services, the geo-IP ones those of the ISP detector; in a development build
  // BRELMX_SCANNER_PROBE_ORIGIN (an http(s) origin) puts every address on that one origin, as
  // the devserver serves them.
  static InternetEndpoints defaults();
  static InternetEndpoints onOrigin(const QUrl& origin);
};

}  // namespace brelmx
