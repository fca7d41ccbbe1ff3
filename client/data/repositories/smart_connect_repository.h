#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "data/api/rest/smart_connect_api.h"
#include "data/models/hints_response.h"
#include "data/models/telemetry_report.h"

namespace brelmx {

class TelemetryQueue;

// The Smart Connect hints, cached 300 s per country, ISP, ASN and user, with the stale entry
// and then the built-in region defaults when the backend cannot answer; and the telemetry,
// queued for later when it cannot be sent. Neither ever fails outward.
class SmartConnectRepository {
 public:
  struct HintsQuery {
    std::optional<QString> country;
    std::optional<QString> isp;
    std::optional<qint64> asn;
    std::optional<QString> userId;
  };

  SmartConnectRepository(RestApiClient& client, TelemetryQueue& queue, Clock& clock = Clock::current());

  QCoro::Task<HintsResponse> getHints(HintsQuery query);
  QCoro::Task<void> reportTelemetry(TelemetryReport report);
  QCoro::Task<void> flushTelemetryQueue();

  // "IR:ExampleNet:123"; "*" for nothing at all.
  static QString cacheKey(const HintsQuery& query);

  static constexpr qint64 kCacheSeconds = 300;

 private:
  struct CachedHints {
    HintsResponse hints;
    QDateTime storedAt;
  };

  SmartConnectApi m_api;
  TelemetryQueue& m_queue;
  Clock& m_clock;
  QHash<QString, CachedHints> m_cache;
  Lifetime m_lifetime;
};

}  // namespace brelmx
