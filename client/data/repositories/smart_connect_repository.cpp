#include "data/repositories/smart_connect_repository.h"

#include "core/services/telemetry_queue.h"
#include "core/utils/console.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& smartConnectRepositoryLog() {
  static const Logger logger(QStringLiteral("SmartConnectRepository"));
  return logger;
}

}  // namespace

SmartConnectRepository::SmartConnectRepository(RestApiClient& client, TelemetryQueue& queue, Clock& clock)
    : m_api(client), m_queue(queue), m_clock(clock) {}

QString SmartConnectRepository::cacheKey(const HintsQuery& query) {
  QStringList parts = {query.country ? query.country->toUpper() : QStringLiteral("*")};
  if (query.isp) parts << *query.isp;
  if (query.asn) parts << QString::number(*query.asn);
  if (query.userId) parts << *query.userId;
  return parts.join(QLatin1Char(':'));
}

QCoro::Task<HintsResponse> SmartConnectRepository::getHints(HintsQuery query) {
  const QString key = cacheKey(query);
  if (const auto cached = m_cache.constFind(key);
      cached != m_cache.cend() && cached->storedAt.secsTo(m_clock.now()) < kCacheSeconds) {
    smartConnectRepositoryLog().debug(QStringLiteral("Using cached hints for ") + key);
    co_return cached->hints;
  }
  smartConnectRepositoryLog().debug(QStringLiteral("Fetching hints from server for ") + key);
  QString failure = QStringLiteral("no answer");
  const Lifetime::Watch watch = m_lifetime.watch();
  const std::optional<RestApiClient::Json> answer = co_await m_api.getHints(query.country, query.asn, query.isp);
  watch.ensureAlive();
  if (answer) {
    try {
      const QDateTime now = m_clock.now();
      HintsResponse hints = HintsResponse::fromJson(*answer, now);
      m_cache.insert(key, CachedHints{hints, now});
      smartConnectRepositoryLog().info(QStringLiteral("Received server hints: ") + hints.toString());
      co_return hints;
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
  }
  if (const auto stale = m_cache.constFind(key); stale != m_cache.cend()) {
    smartConnectRepositoryLog().info(QStringLiteral("Using stale cache for ") + key);
    co_return stale->hints;
  }
  smartConnectRepositoryLog().warning(QStringLiteral("Failed to fetch hints: ") + failure +
                                      QStringLiteral(", using static defaults"));
  co_return HintsResponse::defaultsForRegion(query.country, m_clock.now());
}

QCoro::Task<void> SmartConnectRepository::reportTelemetry(TelemetryReport report) {
  RestApiClient::Json payload = SmartConnectApi::buildTelemetryPayload(report, m_clock.now());
  QString failure;
  // Reports are sent unawaited, so one may still be on its way when the repository goes.
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    co_await m_api.postTelemetry(payload);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  watch.ensureAlive();
  if (failure.isEmpty()) {
    co_await flushTelemetryQueue();
    co_return;
  }
  co_await m_queue.enqueue(std::move(payload));
  printConsoleLine(QStringLiteral("Telemetry queued for retry (offline?): ") + failure);
}

QCoro::Task<void> SmartConnectRepository::flushTelemetryQueue() {
  // Named, not a temporary: GCC 12 destroys a co_await operand's temporaries twice.
  TelemetryQueue::Sender send = [this, watch = m_lifetime.watch()](RestApiClient::Json payload) {
    watch.ensureAlive();
    return m_api.postTelemetry(std::move(payload));
  };
  co_await m_queue.flush(std::move(send));
}

}  // namespace brelmx
