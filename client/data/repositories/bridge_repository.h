#pragma once

#include <QCoroTask>
#include <QList>
#include <optional>

#include "core/utils/lifetime.h"
#include "core/utils/logger.h"
#include "data/api/rest/bridges_api.h"
#include "data/models/bridge_server.h"
#include "data/models/bridge_settings.h"

namespace brelmx {

// Bridge calls without error handling for the caller: reads fall back to defaults or to the
// last good list, writes pass their failure on. A call whose repository went while it waited
// ends with OwnerGone.
class BridgeRepository {
 public:
  explicit BridgeRepository(RestApiClient& client) : m_api(client) {}

  QCoro::Task<QList<BridgeServer>> getBridgeServers();
  QCoro::Task<std::optional<BridgeServer>> getRecommendedBridge();
  QCoro::Task<BridgeSettings> getBridgeSettings();
  QCoro::Task<BridgeSettings> selectBridge(QString bridgeId);
  QCoro::Task<BridgeSettings> setAutoBridge(bool autoSelect);
  QCoro::Task<BridgeSettings> setBridgeEnabled(bool enabled);
  // A diagnostic line only; nothing is sent.
  void logBridgeConnection(const QString& bridgeId, const QString& exitServerId, const QString& protocolName) const;

  const QList<BridgeServer>& cachedBridges() const { return m_cachedBridges; }

 private:
  static BridgeSettings settingsOf(const BridgesApi::Json& answer);

  BridgesApi m_api;
  QList<BridgeServer> m_cachedBridges;
  Logger m_log{QStringLiteral("BridgeRepository")};
  // Last member: ended first, before the others go.
  Lifetime m_lifetime;
};

}  // namespace brelmx
