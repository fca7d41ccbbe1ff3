#include "features/profile/statistics/statistics_endpoints.h"

#include "core/config/environment_config.h"

namespace brelmx {

StatisticsEndpoints StatisticsEndpoints::defaults() {
  StatisticsEndpoints endpoints;
  if (EnvironmentConfig::isDevelopment()) {
    const QString dev = QStringLiteral(BRELMX_DEV_STATISTICS_ORIGIN);
    endpoints.geoIpOrigin = dev + QStringLiteral("/geo-ip");
    endpoints.ipv4EchoOrigin = dev + QStringLiteral("/ip-echo");
    endpoints.dualStackEchoOrigin = dev + QStringLiteral("/ip-echo");
    endpoints.mapTileOrigin = dev + QStringLiteral("/tiles");
    return endpoints;
  }
  endpoints.geoIpOrigin = QStringLiteral(BRELMX_GEO_IP_ORIGIN);
  endpoints.ipv4EchoOrigin = QStringLiteral(BRELMX_IPV4_ECHO_ORIGIN);
  endpoints.dualStackEchoOrigin = QStringLiteral(BRELMX_DUAL_STACK_ECHO_ORIGIN);
  endpoints.mapTileOrigin = QStringLiteral(BRELMX_MAP_TILE_ORIGIN);
  return endpoints;
}

}  // namespace brelmx
