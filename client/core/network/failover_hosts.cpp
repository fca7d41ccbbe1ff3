#include "core/network/failover_hosts.h"

#include <QUrl>

#include "core/config/environment_config.h"
#include "core/config/owner_settings.h"
#include "core/network/cdn_fronting_config.h"

namespace brelmx {

bool FailoverHosts::isRestricted(const QString& host) const {
  const qsizetype index = master.indexOf(host);
  return index >= 3;
}

QStringList FailoverHosts::regionHosts(UserRegion region) const {
  const UserRegion key = region == UserRegion::eastAsia ? UserRegion::other : region;
  QStringList hosts;
  for (const int index : regionOrder.value(key)) {
    if (index >= 0 && index < master.size()) hosts << master[index];
  }
  return hosts;
}

FailoverHosts FailoverHosts::withMaster(QStringList master, int probePort) {
  FailoverHosts hosts;
  hosts.master = std::move(master);
  hosts.probePort = probePort;
  // Numbered from 0: 0 primary, 1 edge worker, 2 container app, 3 Iran proxy, 4 Iran
  // fallback, 5..7 cover hosts.
  hosts.regionOrder = {
      {UserRegion::iran, {4, 6, 7, 0, 2, 3, 1}},
      {UserRegion::russia, {1, 2, 0}},
      {UserRegion::china, {5, 7, 0, 2, 1}},
      {UserRegion::other, {0, 2, 1}},
  };
  return hosts;
}

FailoverHosts FailoverHosts::deployment() {
  const QStringList cover = CdnFrontingConfig::coverDomains();
  // The edge worker, the container app and the Iranian proxy (the settings hold exactly three).
  const QStringList fallback = OwnerSettings::installed().list(QStringLiteral("api_fallback_hosts"));
  FailoverHosts hosts = withMaster({
      QUrl(EnvironmentConfig::productionApiOrigin()).host(),
      fallback[0],
      fallback[1],
      fallback[2],
      QStringLiteral("api.") + CdnFrontingConfig::iranDomain(),
      QStringLiteral("api.") + cover[0],
      QStringLiteral("api.") + cover[1],
      QStringLiteral("api.") + cover[2],
  });
  hosts.fallbackAddresses = {
      {hosts.master[5], {QStringLiteral("104.21.48.1"), QStringLiteral("172.67.160.1")}},
      {hosts.master[6], {QStringLiteral("104.21.48.2"), QStringLiteral("172.67.160.2")}},
      {hosts.master[7], {QStringLiteral("104.21.48.3"), QStringLiteral("172.67.160.3")}},
  };
  return hosts;
}

}  // namespace brelmx
