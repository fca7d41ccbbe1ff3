#pragma once

#include <QString>
#include <QStringList>

namespace brelmx {

// The public services the traffic check asks: deployment values, so that tests point them at
// loopback fixtures. Origins are scheme + host (+ port); the paths belong to the services'
// answer forms and stay fixed.
struct TrafficCheckEndpoints {
  // Names the system resolver must resolve (a search engine's, a CDN's, a software maker's).
  QStringList dnsNames;
  // Three connectivity checks answering 204 at "/generate_204", then a CDN trace answering
  // 200 at "/cdn-cgi/trace".
  QStringList connectivityCheckOrigins;
  QString traceOrigin;
  // Address echoes: "?format=json" (an object with "ip"), "/v1/ip", the geo-IP service's
  // "/json", and the dual-stack echo with "?format=json".
  QString ipEchoOrigin;
  QString plainEchoOrigin;
  QString geoIpOrigin;
  QString dualStackEchoOrigin;

  static TrafficCheckEndpoints defaults();
};

}  // namespace brelmx
