#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <chrono>
#include <optional>

#include "core/platform/connectivity_monitor.h"
#include "core/services/geo_ip_source.h"
#include "core/services/network_info.h"
#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace brelmx {

// Finds out through public geo-IP services which ISP and ASN the traffic leaves through, and
// keeps the last good answer for a while. A detection runs to its end even when its caller
// stopped waiting, so a late answer still serves the next caller.
class ISPDetector {
 public:
  static constexpr std::chrono::seconds kCacheLife{300};
  static constexpr std::chrono::seconds kRequestLimit{5};

  explicit ISPDetector(QList<GeoIpSource> sources = GeoIpSource::defaults(), Clock& clock = Clock::current());

  // Without a monitor (or after it is gone) the connection type is "unknown".
  void setConnectivityMonitor(ConnectivityMonitor* monitor) { m_connectivity = monitor; }

  // Never throws: with no service answering, a record with only the connection type (not kept).
  QCoro::Task<NetworkInfo> detectNetwork();

 private:
  QString detectConnectionType() const;
  QCoro::Task<std::optional<NetworkInfo>> ask(GeoIpSource source, QString connectionType);

  QList<GeoIpSource> m_sources;
  Clock& m_clock;
  QPointer<ConnectivityMonitor> m_connectivity;
  std::optional<NetworkInfo> m_cached;
  qint64 m_cachedAtMs = 0;
  Logger m_log{QStringLiteral("ISPDetector")};
};

// The one detector of the process, made on first use.
class ISPDetectorService {
 public:
  static ISPDetector& instance();
};

}  // namespace brelmx
