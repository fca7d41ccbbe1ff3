#pragma once

#include <QCoroTask>
#include <QList>
#include <optional>

#include "core/services/network_analyzer.h"
#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/api/rest/servers_api.h"
#include "data/models/brelm_x_server.h"

namespace brelmx {

// The server list with its last good copy, latency passes and the choice of a best server.
class ServerRepository {
 public:
  ServerRepository(RestApiClient& client, NetworkAnalyzer& analyzer);

  // Never fails: a failed or empty fetch gives the last good list (empty before the first).
  QCoro::Task<QList<BrelmXServer>> getAvailableServers();
  // The backend's recommendation when it may be used, else the analyzer's choice; ends with
  // OwnerGone when the repository went while it waited.
  QCoro::Task<std::optional<BrelmXServer>> getBestServer();
  // Measures the cached servers (batches of six), keeping each result in the cache.
  QCoro::Task<void> measureLatencyProgressive(NetworkAnalyzer::LatencyCallback onResult);

  const QList<BrelmXServer>& cachedServers() const { return m_cachedServers; }
  ServersApi& api() { return m_api; }

 private:
  QCoro::Task<std::optional<BrelmXServer>> bestFromList();
  QList<BrelmXServer> cachedCopy() const;

  ServersApi m_api;
  NetworkAnalyzer& m_analyzer;
  QList<BrelmXServer> m_cachedServers;
  Logger m_log{QStringLiteral("ServerRepository")};
  // Last member: ended first, before the others go.
  Lifetime m_lifetime;
};

}  // namespace brelmx
