/*
 * Keeps the bridge settings, the server list and the recommendation as the last successful
 * repository answers. The loads and the writes follow one pattern: take a lifetime watch, await
 * the repository, check the watch, and only then touch members and emit changed(). The two list
 * and settings loads have their own loading state but share one error message. The three public
 * setters go through writeChange(), which replaces the settings with those the repository returns.
 */
#include "presentation/providers/bridge_provider.h"

#include "data/repositories/bridge_repository.h"

namespace brelmx {

BridgeProvider::BridgeProvider(BridgeRepository& repository, QObject* parent)
    : QObject(parent), m_repository(repository) {}

// Gives none when no bridge is chosen, and also when the chosen id is not in the loaded list, for
// example before loadServers() has finished.
std::optional<BridgeServer> BridgeProvider::selectedBridge() const {
  if (!m_settings.selectedBridgeId) return std::nullopt;
  for (const BridgeServer& b : m_bridgeServers) {
    if (b.id == *m_settings.selectedBridgeId) return b;
  }
  return std::nullopt;
}

std::optional<BridgeServer> BridgeProvider::activeBridge() const {
  if (!m_settings.enabled) return std::nullopt;
  // With auto-select on, a missing recommendation means no bridge; the user's own selection is not
  // used as a fallback.
  if (m_settings.autoSelect) return m_recommendedBridge;
  return selectedBridge();
}

QCoro::Task<void> BridgeProvider::initialize() {
  const Lifetime::Watch watch = m_lifetime.watch();
  m_log.info(QStringLiteral("Loading bridge settings and servers"));
  // A QCoro task starts as soon as it is called, so both loads are already under way before the
  // first is awaited. The recommendation is asked for after both have ended, whether they
  // succeeded or not, since they turn repository failures into state.
  auto settings = loadSettings();
  auto servers = loadServers();
  co_await std::move(settings);
  co_await std::move(servers);
  watch.ensureAlive();
  co_await loadRecommendedBridge();
}

QCoro::Task<void> BridgeProvider::refresh() { co_await initialize(); }

QCoro::Task<void> BridgeProvider::loadSettings() {
  const Lifetime::Watch watch = m_lifetime.watch();
  m_settingsState = BridgeLoadingState::loading;
  m_errorMessage.reset();
  emit changed();
  try {
    BridgeSettings loaded = co_await m_repository.getBridgeSettings();
    watch.ensureAlive();
    m_settings = std::move(loaded);
    m_settingsState = BridgeLoadingState::loaded;
    m_log.info(QStringLiteral("Bridge settings loaded"));
  } catch (const std::exception& e) {
    // Also needed on the failure path: the provider may have gone during the wait, and the next
    // lines write its members.
    watch.ensureAlive();
    m_settingsState = BridgeLoadingState::error;
    m_errorMessage = QStringLiteral("Failed to load bridge settings: ") + QString::fromUtf8(e.what());
    m_log.error(*m_errorMessage);
  }
  emit changed();
}

QCoro::Task<void> BridgeProvider::loadServers() {
  const Lifetime::Watch watch = m_lifetime.watch();
  m_serversState = BridgeLoadingState::loading;
  m_errorMessage.reset();
  emit changed();
  try {
    QList<BridgeServer> loaded = co_await m_repository.getBridgeServers();
    watch.ensureAlive();
    m_bridgeServers = std::move(loaded);
    m_serversState = BridgeLoadingState::loaded;
    m_log.info(QStringLiteral("%1 bridge servers loaded").arg(m_bridgeServers.size()));
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_serversState = BridgeLoadingState::error;
    m_errorMessage = QStringLiteral("Failed to load bridge servers: ") + QString::fromUtf8(e.what());
    m_log.error(*m_errorMessage);
  }
  emit changed();
}

QCoro::Task<void> BridgeProvider::loadRecommendedBridge() {
  const Lifetime::Watch watch = m_lifetime.watch();
  try {
    std::optional<BridgeServer> recommended = co_await m_repository.getRecommendedBridge();
    watch.ensureAlive();
    // Replaced only on success. A failure is just logged, so the former recommendation stays and
    // no error message is set.
    m_recommendedBridge = std::move(recommended);
    m_log.info(m_recommendedBridge ? QStringLiteral("Recommended bridge: ") + m_recommendedBridge->id
                                   : QStringLiteral("No recommended bridge"));
    emit changed();
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_log.warning(QStringLiteral("Recommended bridge not loaded: ") + QString::fromUtf8(e.what()));
  }
}

// The write task is already running when it is passed in. The settings change only when it
// succeeds; a failure leaves them as they were, sets the message as failureText plus the reason,
// and returns false.
QCoro::Task<bool> BridgeProvider::writeChange(QCoro::Task<BridgeSettings> write, QString failureText) {
  const Lifetime::Watch watch = m_lifetime.watch();
  m_isSaving = true;
  emit changed();
  std::optional<BridgeSettings> result;
  try {
    result = co_await std::move(write);
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_errorMessage = failureText + QString::fromUtf8(e.what());
    m_log.error(*m_errorMessage);
  }
  // Covers the success path, where the catch block and its check did not run. Saving is then ended
  // for both outcomes.
  watch.ensureAlive();
  if (result) m_settings = *result;
  m_isSaving = false;
  emit changed();
  co_return result.has_value();
}

QCoro::Task<bool> BridgeProvider::selectBridge(QString bridgeId) {
  m_log.info(QStringLiteral("Selecting bridge ") + bridgeId);
  co_return co_await writeChange(m_repository.selectBridge(bridgeId), QStringLiteral("Failed to select bridge: "));
}

QCoro::Task<bool> BridgeProvider::setAutoSelect(bool autoSelect) {
  co_return co_await writeChange(m_repository.setAutoBridge(autoSelect),
                                 QStringLiteral("Failed to update auto-select setting: "));
}

QCoro::Task<bool> BridgeProvider::setEnabled(bool enabled) {
  co_return co_await writeChange(m_repository.setBridgeEnabled(enabled),
                                 QStringLiteral("Failed to update bridge setting: "));
}

}  // namespace brelmx
