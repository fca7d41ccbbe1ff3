#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include "core/network/user_region.h"

namespace brelmx {

// The API host tables of the failover: eight hosts in a fixed order, the preferred order
// per region and the CDN edge addresses of the cover hosts. Tests build their own.
struct FailoverHosts {
  QStringList master;                       // primary, edge worker, container app, Iran proxy,
                                            // Iran fallback, three cover hosts
  QMap<UserRegion, QList<int>> regionOrder;   // positions in `master`
  QHash<QString, QStringList> fallbackAddresses;  // cover host to its CDN edge addresses
  int probePort = 443;

  // Positions 3 to 7: offered only to regions whose list names them.
  bool isRestricted(const QString& host) const;
  QStringList regionHosts(UserRegion region) const;

  static FailoverHosts deployment();
  // The same region orders over any eight hosts.
  static FailoverHosts withMaster(QStringList master, int probePort = 443);
};

}  // namespace brelmx
