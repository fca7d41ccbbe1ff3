#include "data/repositories/server_repository.h"

#include "core/smart_connect/region_config.h"
#include "core/utils/value_text.h"

namespace brelmx {

ServerRepository::ServerRepository(RestApiClient& client, NetworkAnalyzer& analyzer)
    : m_api(client), m_analyzer(analyzer) {}

QList<BrelmXServer> ServerRepository::cachedCopy() const {
  // QCoro moves from an lvalue given to co_return, which would empty the cache.
  return m_cachedServers;
}

QCoro::Task<QList<BrelmXServer>> ServerRepository::getAvailableServers() {
  m_log.debug(QStringLiteral("Fetching servers"));
  // A request cancelled because the client and its owner are going ends here without touching them.
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    const ServersApi::Json raw = co_await m_api.getServers();
    watch.ensureAlive();
    m_log.debug(QStringLiteral("Received %1 servers").arg(raw.size()));
    if (raw.empty()) co_return cachedCopy();
    m_log.debug(QStringLiteral("First server: ") + QString::fromStdString(raw.front().dump()));
    QList<BrelmXServer> kept;
    for (const auto& element : raw) {
      try {
        const BrelmXServer server = BrelmXServer::fromJson(element);
        if (server.enabled && server.isOnline && !server.hidden) kept.append(server);
      } catch (const std::exception& e) {
        m_log.error(QStringLiteral("Unreadable server (") + exceptionText(e) + QStringLiteral("): ") +
                    QString::fromStdString(element.dump()));
        throw;
      }
    }
    m_log.debug(QStringLiteral("Parsed %1, kept %2, left out %3 offline or hidden")
                    .arg(raw.size())
                    .arg(kept.size())
                    .arg(static_cast<qsizetype>(raw.size()) - kept.size()));
    m_cachedServers = kept;
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.error(QStringLiteral("Fetching servers failed: ") + exceptionText(e) +
                QStringLiteral("; returning %1 cached servers").arg(m_cachedServers.size()));
  }
  co_return cachedCopy();
}

QCoro::Task<std::optional<BrelmXServer>> ServerRepository::bestFromList() {
  if (m_cachedServers.isEmpty()) co_await getAvailableServers();
  co_return co_await m_analyzer.findBestServer(m_cachedServers);
}

QCoro::Task<std::optional<BrelmXServer>> ServerRepository::getBestServer() {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    const ServersApi::Json answer = co_await m_api.getRecommendedServer();
    watch.ensureAlive();
    if (answer.is_object() && !answer.empty()) {
      const BrelmXServer recommended = BrelmXServer::fromJson(answer);
      if (RegionConfig::isNoAutoSelectCountry(recommended.countryCode)) {
        m_log.info(QStringLiteral("Recommended server is in a no-auto-select country; choosing on the client"));
      } else if (!recommended.enabled || !recommended.isOnline || recommended.hidden) {
        // The list leaves such servers out; the recommendation must not bring them back.
        m_log.info(QStringLiteral("Recommended server is disabled, offline or hidden; choosing on the client"));
      } else {
        co_return recommended;
      }
    }
    co_return co_await bestFromList();
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("Best-server search failed: ") + exceptionText(e));
  }
  // Only a failure gets here (co_await cannot stand in a handler): once more outside the
  // guard, so that a failure now reaches the caller.
  co_return co_await bestFromList();
}

QCoro::Task<void> ServerRepository::measureLatencyProgressive(NetworkAnalyzer::LatencyCallback onResult) {
  const Lifetime::Watch watch = m_lifetime.watch();
  NetworkAnalyzer::LatencyCallback cache = [this, watch, &onResult](const BrelmXServer& server, int ms) {
    if (!watch.alive()) return;
    for (BrelmXServer& cached : m_cachedServers) {
      if (cached.id == server.id) {
        cached = server.copyWith(ms);
        break;
      }
    }
    onResult(server, ms);
  };
  co_await m_analyzer.measureBatchLatencyProgressive(m_cachedServers, std::move(cache));
}

}  // namespace brelmx
