/*
 * Loads and shows ads as coroutines that share m_currentNetwork, m_state and m_error. loadOn tries
 * one network and reports the result to analytics; the preload and watch paths walk several
 * networks through it and move m_currentNetwork to the one that loaded. showOn plays one ad and
 * has its reward verified, and showCurrentNetworkAd adds the fallback to other networks. The
 * manager can be destroyed while a coroutine waits, so each one takes a Lifetime watch before it
 * suspends and checks it before using members again.
 */
#include "features/ads/ad_provider_manager.h"

#include "core/utils/clock.h"
#include "core/utils/value_text.h"
#include "features/ads/ad_analytics_service.h"
#include "features/ads/ad_provider_log.h"

// The ads manager's waterfall: loading an ad on one network after another, keeping one
// preloaded, and showing it with the other networks to fall back on.
namespace brelmx {

QCoro::Task<bool> AdProviderManager::loadOn(AdNetwork network) {
  AdNetworkAdapter* a = adapter(network);
  const QString name = adNetworkApiName(network);
  adProviderLog().debug(QStringLiteral("[AdProvider] Loading ad from ") + name);
  // A network without an adapter or marked as not started counts as not loaded, with no failure
  // sent to analytics.
  if (!a || !isUsable(network)) co_return false;
  const Lifetime::Watch alive = m_lifetime.watch();
  const qint64 startedMs = m_clock.monotonicMs();
  bool loaded = false;
  try {
    loaded = co_await a->load();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_analytics.trackAdLoadFailed(name, exceptionText(e));
    co_return false;
  }
  alive.ensureAlive();
  if (loaded) m_analytics.trackAdLoaded(name, m_clock.monotonicMs() - startedMs);
  else m_analytics.trackAdLoadFailed(name, a->failureText());
  co_return loaded;
}

QCoro::Task<void> AdProviderManager::preloadAd() {
  if (hasAdReady() || m_isPreloading) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  // Set before the first suspension, so a second call made while this one waits returns at the
  // guard above. Both ways out of the walk have to clear it, or no later preload would start.
  m_isPreloading = true;
  setState(AdState::loading);
  notify();
  for (const AdNetwork n : batchAwareOrder()) {
    if (!isUsable(n)) continue;
    const bool loaded = co_await loadOn(n);
    alive.ensureAlive();
    if (loaded) {
      // showCurrentNetworkAd starts from this network, so it must name the one that holds the
      // loaded ad.
      m_currentNetwork = n;
      setState(AdState::ready);
      m_isPreloading = false;
      m_lastPreloadMs = m_clock.monotonicMs();
      notify();
      co_return;
    }
  }
  m_error = QStringLiteral("No ads available. Try again later.");
  setState(AdState::error);
  m_isPreloading = false;
  notify();
}

QCoro::Task<void> AdProviderManager::preloadAdWithRetry() {
  const Lifetime::Watch alive = m_lifetime.watch();
  for (int attempt = 0; attempt < 3; ++attempt) {
    co_await preloadAd();
    alive.ensureAlive();
    // preloadAd returns no result, so success is read from the ready state. An attempt that finds
    // another preload running returns at once and still counts as one of the three.
    if (hasAdReady()) {
      m_lastPreloadMs = m_clock.monotonicMs();
      co_return;
    }
    if (attempt < 2) {
      // Waits 2 s after the first attempt (2000 << 0) and 4 s after the second (2000 << 1);
      // nothing follows the third, so it has no wait.
      co_await m_clock.sleep(std::chrono::milliseconds(2000LL << attempt));
      alive.ensureAlive();
    }
  }
}

QCoro::Task<void> AdProviderManager::startEarlyPreload() {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await loadStats();
  alive.ensureAlive();
  if (hasAdReady()) {
    m_lastPreloadMs = m_clock.monotonicMs();
    co_return;
  }
  // With no network started and no word from the backend that an ad can be watched, a load is not
  // tried.
  if (!m_selection.startedAny() && !m_selection.backendCanWatchAny()) co_return;
  co_await preloadAd();
}

// Tries the current network first, even if `order` lacks it, then the rest of `order` until one
// loads. The list is taken by value so that the coroutine owns it across its waits.
QCoro::Task<bool> AdProviderManager::loadForWatch(std::vector<AdNetwork> order) {
  const Lifetime::Watch alive = m_lifetime.watch();
  bool loaded = co_await loadOn(m_currentNetwork);
  alive.ensureAlive();
  for (const AdNetwork n : order) {
    if (loaded) break;
    if (n == m_currentNetwork || !isUsable(n)) continue;
    loaded = co_await loadOn(n);
    alive.ensureAlive();
    if (loaded) m_currentNetwork = n;
  }
  co_return loaded;
}

QCoro::Task<bool> AdProviderManager::showOn(AdNetwork network) {
  const Lifetime::Watch alive = m_lifetime.watch();
  AdNetworkAdapter* a = adapter(network);
  const QString name = adNetworkApiName(network);
  if (!a || !a->isReady()) {
    const bool loaded = co_await loadOn(network);
    alive.ensureAlive();
    if (!loaded) {
      m_error = QStringLiteral("Ad not ready. Please try again.");
      setState(AdState::error);
      notify();
      co_return false;
    }
  }
  setState(AdState::showing);
  notify();
  AdNetworkAdapter::ShowOutcome outcome = AdNetworkAdapter::ShowOutcome::failed;
  try {
    outcome = co_await a->show();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    m_error = QStringLiteral("Show exception: ") + exceptionText(e);
    setState(AdState::error);
    notify();
    reconnectIfNeeded();
    co_return false;
  }
  alive.ensureAlive();
  switch (outcome) {
    case AdNetworkAdapter::ShowOutcome::rewarded: {
      m_analytics.trackAdShown(name);
      // A watched ad still gives false when its reward is not verified; showCurrentNetworkAd tells
      // that case from a failed show by m_state.
      const bool verified = co_await verifyAndCreditReward();
      alive.ensureAlive();
      // Not awaited, so the result reaches the caller without waiting for the next ad to load.
      preloadNextAdAfterCompletion();
      co_return verified;
    }
    case AdNetworkAdapter::ShowOutcome::closed:
      m_error = QStringLiteral("Ad closed before completion");
      break;
    case AdNetworkAdapter::ShowOutcome::failed:
      m_error = QStringLiteral("Ad failed: ") + a->failureText();
      break;
    case AdNetworkAdapter::ShowOutcome::timedOut:
      // The network never reported an end; the state stays showing and the walk goes on.
      co_return false;
  }
  setState(AdState::error);
  notify();
  reconnectIfNeeded();
  preloadNextAdAfterCompletion();
  co_return false;
}

QCoro::Task<bool> AdProviderManager::showCurrentNetworkAd() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const bool first = co_await showOn(m_currentNetwork);
  alive.ensureAlive();
  if (first) co_return true;
  // In these states an ad was watched and its reward is being dealt with, so no other network may
  // play a second one.
  if (m_state == AdState::rewarded || m_state == AdState::verifying) co_return false;
  // The walk clears m_error before each further show, and a show that times out sets none. If the
  // first ad was closed early and the next one timed out, this copy brings back "Ad closed before
  // completion".
  const std::optional<QString> kept = m_error;
  for (const AdNetwork n : localOrder()) {
    if (n == m_currentNetwork) continue;
    const bool loaded = co_await loadOn(n);
    alive.ensureAlive();
    if (!loaded) continue;
    m_currentNetwork = n;
    m_error.reset();
    setState(AdState::loading);
    const bool shown = co_await showOn(n);
    alive.ensureAlive();
    if (shown) co_return true;
    if (m_state == AdState::rewarded || m_state == AdState::verifying) co_return false;
  }
  if (!m_error || m_error->isEmpty()) m_error = kept;
  if (!m_error || m_error->isEmpty()) m_error = QStringLiteral("Ad networks unavailable. Please try again later.");
  const bool failed = co_await failWatch(*m_error);
  co_return failed;
}

QCoro::Task<void> AdProviderManager::preloadNextAdAfterCompletion() {
  using namespace std::chrono_literals;
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_clock.sleep(200ms);
  alive.ensureAlive();
  co_await preloadAd();
  alive.ensureAlive();
  // Sent even when preloadAd returned early because an ad was ready or another preload was
  // running.
  notify();
}

}  // namespace brelmx
