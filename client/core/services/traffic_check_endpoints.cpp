#include "core/services/traffic_check_endpoints.h"

namespace brelmx {

TrafficCheckEndpoints TrafficCheckEndpoints::defaults() {
  TrafficCheckEndpoints endpoints;
  endpoints.dnsNames = {QStringLiteral("google.com"), QStringLiteral("cloudflare.com"), QStringLiteral("microsoft.com")};
  endpoints.connectivityCheckOrigins = {QStringLiteral("https://www.google.com"),
                                        QStringLiteral("https://connectivitycheck.gstatic.com"),
                                        QStringLiteral("https://www.gstatic.com")};
  endpoints.traceOrigin = QStringLiteral("https://www.cloudflare.com");
  endpoints.ipEchoOrigin = QStringLiteral("https://api.ipify.org");
  endpoints.plainEchoOrigin = QStringLiteral("https://api.my-ip.io");
  endpoints.geoIpOrigin = QStringLiteral("https://ipinfo.io");
  endpoints.dualStackEchoOrigin = QStringLiteral("https://api64.ipify.org");
  return endpoints;
}

}  // namespace brelmx
