#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace brelmx {

// The public services and ports the network analyzer talks to: deployment values, not part
// of the code, so that tests point them at loopback fixtures. Origins are scheme + host
// (+ port); the paths belong to the services' answer forms and stay fixed.
struct NetworkEndpoints {
  // Every VPN server's control plane listens here; latency is a TCP connect to it.
  quint16 controlPlanePort = 8443;
  std::chrono::milliseconds latencyTimeout{5000};
  // Geo-IP sources in the order they are asked: a trace ("/cdn-cgi/trace"), two plain-text
  // ones ("/country-iso", "/country/") and one JSON one ("/json/?fields=countryCode").
  QString traceOrigin;
  QString countryIsoOrigin;
  QString countryTextOrigin;
  QString countryJsonOrigin;
  std::chrono::milliseconds geoIpTimeout{4000};
  // IPv6-only names tried in order on port 443, then the address echo ("/ip").
  QStringList ipv6TestHosts;
  quint16 ipv6TestPort = 443;
  QString ipv6EchoOrigin;

  // The shipped values; every one over HTTPS.
  static NetworkEndpoints defaults();
};

}  // namespace brelmx
