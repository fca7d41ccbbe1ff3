#include "data/repositories/bridge_repository.h"

#include "core/utils/value_text.h"

namespace brelmx {

BridgeSettings BridgeRepository::settingsOf(const BridgesApi::Json& answer) {
  if (answer.is_object() && answer.empty()) return BridgeSettings::defaults();
  return BridgeSettings::fromJson(answer);
}

QCoro::Task<QList<BridgeServer>> BridgeRepository::getBridgeServers() {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    const BridgesApi::Json raw = co_await m_api.getBridgeServers();
    watch.ensureAlive();
    QList<BridgeServer> bridges;
    for (const auto& element : raw) bridges.append(BridgeServer::fromJson(element));
    m_cachedBridges = bridges;
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("⚠️ Error fetching bridge servers: ") + exceptionText(e));
  }
  QList<BridgeServer> cached = m_cachedBridges;  // co_return would move from the member
  co_return cached;
}

QCoro::Task<std::optional<BridgeServer>> BridgeRepository::getRecommendedBridge() {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    const BridgesApi::Json answer = co_await m_api.getRecommendedBridge();
    if (answer.is_null() || (answer.is_object() && answer.empty())) co_return std::nullopt;
    co_return BridgeServer::fromJson(answer);
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("⚠️ Error fetching recommended bridge: ") + exceptionText(e));
  }
  co_return std::nullopt;
}

QCoro::Task<BridgeSettings> BridgeRepository::getBridgeSettings() {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    co_return settingsOf(co_await m_api.getBridgeSettings());
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("⚠️ Error fetching bridge settings: ") + exceptionText(e));
  }
  co_return BridgeSettings::defaults();
}

QCoro::Task<BridgeSettings> BridgeRepository::selectBridge(QString bridgeId) {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    co_return settingsOf(co_await m_api.updateBridgeSettings(std::nullopt, bridgeId, std::nullopt));
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("⚠️ Error selecting bridge: ") + exceptionText(e));
    throw;
  }
}

QCoro::Task<BridgeSettings> BridgeRepository::setAutoBridge(bool autoSelect) {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    co_return settingsOf(co_await m_api.updateBridgeSettings(std::nullopt, std::nullopt, autoSelect));
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("⚠️ Error setting auto bridge: ") + exceptionText(e));
    throw;
  }
}

QCoro::Task<BridgeSettings> BridgeRepository::setBridgeEnabled(bool enabled) {
  m_log.info(QStringLiteral("Setting bridge enabled: ") + (enabled ? QStringLiteral("true") : QStringLiteral("false")));
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    const BridgesApi::Json answer = co_await m_api.updateBridgeSettings(enabled, std::nullopt, std::nullopt);
    watch.ensureAlive();
    m_log.info(QStringLiteral("Bridge settings answer: ") + QString::fromStdString(answer.dump()));
    if (answer.is_object() && answer.empty()) m_log.info(QStringLiteral("Empty answer: default settings"));
    co_return settingsOf(answer);
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("⚠️ Error setting bridge enabled: ") + exceptionText(e));
    throw;
  }
}

void BridgeRepository::logBridgeConnection(const QString& bridgeId, const QString& exitServerId,
                                           const QString& protocolName) const {
  m_log.info(QStringLiteral("📊 Bridge connection: ") + bridgeId + QStringLiteral(" -> ") + exitServerId +
             QStringLiteral(" (") + protocolName + QLatin1Char(')'));
}

}  // namespace brelmx
