#include "core/services/network_endpoints.h"

namespace brelmx {

NetworkEndpoints NetworkEndpoints::defaults() {
  NetworkEndpoints e;
  e.traceOrigin = QStringLiteral("https://www.cloudflare.com");
  e.countryIsoOrigin = QStringLiteral("https://ifconfig.co");
  e.countryTextOrigin = QStringLiteral("https://ipinfo.io");
  // This source answered over plain HTTP; a country lookup in the clear tells an on-path
  // observer that a VPN client is starting, so it is asked over HTTPS.
  e.countryJsonOrigin = QStringLiteral("https://ipwho.is");
  e.ipv6TestHosts = {QStringLiteral("ipv6.google.com"), QStringLiteral("ipv6.facebook.com"),
                     QStringLiteral("v6.ident.me")};
  e.ipv6EchoOrigin = QStringLiteral("https://api6.ipify.org");
  return e;
}

}  // namespace brelmx
