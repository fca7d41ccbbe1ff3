/*
 * Takes a watched ad to one of three ends: credited, pending or failed. verifyAndCreditReward()
 * sends the current session to the smart service and hands an answer to creditReward(); no answer,
 * or an exception, leaves the reward pending. The paths after a sent verification also resume the
 * tunnel, so the watch flow need not do it for them.
 */
#include "features/ads/ad_provider_manager.h"

#include "core/utils/clock.h"
#include "core/utils/value_text.h"
#include "features/ads/ad_analytics_service.h"
#include "features/ads/ad_balance_targets.h"
#include "features/ads/ad_provider_log.h"
#include "features/ads/ad_smart_service.h"
#include "features/ads/records/ad_reward_response.h"

// The ads manager's reward: verifying a watched ad with the backend, crediting it, and
// reloading the balances and figures it changes.
namespace brelmx {

QCoro::Task<bool> AdProviderManager::verifyAndCreditReward() {
  const Lifetime::Watch alive = m_lifetime.watch();
  // Taken before the first await, because a refresh meanwhile may switch m_currentNetwork and the
  // analytics would then name the wrong network.
  const QString name = adNetworkApiName(m_currentNetwork);
  setState(AdState::verifying);
  notify();
  if (!m_currentSession) {
    m_error = QStringLiteral("Ad session not found. Please try again.");
    setState(AdState::error);
    notify();
    co_return false;
  }
  // A copy, since another watch may replace m_currentSession while the verification is awaited.
  const AdSession session = *m_currentSession;
  try {
    std::optional<AdRewardResponse> answer = co_await m_smartService.smartVerify(session.id, session.token);
    alive.ensureAlive();
    // No answer is not treated as a failure: the state returns to idle, while the message tells
    // that the reward is pending.
    if (!answer) {
      setState(AdState::idle);
      m_error = QStringLiteral("Reward pending - will be credited when online");
      m_analytics.trackRewardQueued(session.id);
      notify();
      co_await reconnectIfNeeded();
      alive.ensureAlive();
      co_return false;
    }
    const bool credited = co_await creditReward(*answer, name);
    alive.ensureAlive();
    co_return credited;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    // Unlike the branch without an answer, an exception makes this function queue the session
    // itself. The reconnect waits until after the handler, where co_await is allowed.
    m_smartService.queueVerification(session.id, session.token);
    m_error = QStringLiteral("Reward pending - will be credited when online");
    m_analytics.trackRewardQueued(session.id);
    adProviderLog().warning(QStringLiteral("[AdProvider] Verification failed: ") + exceptionText(e));
  }
  setState(AdState::error);
  notify();
  co_await reconnectIfNeeded();
  alive.ensureAlive();
  co_return false;
}

QCoro::Task<bool> AdProviderManager::creditReward(AdRewardResponse answer, QString provider) {
  using namespace std::chrono_literals;
  const Lifetime::Watch alive = m_lifetime.watch();
  if (answer.rewardPending) {
    setState(AdState::rewarded);
    m_caps.resetRechecks();
    // The amount is not known yet, so zeros are reported.
    m_analytics.trackRewardEarned(provider, 0, 0);
    co_await reconnectIfNeeded();
    alive.ensureAlive();
    // The pauses add up: balances are reloaded about 1.5 s, 4 s and 8 s after the reconnect, plus
    // the time the reloads take.
    for (const auto pause : {1500ms, 2500ms, 4000ms}) {
      co_await m_clock.sleep(pause);
      alive.ensureAlive();
      co_await reloadBalances();
      alive.ensureAlive();
    }
    co_await refreshAfterReward();
    alive.ensureAlive();
    co_return true;
  }
  if (answer.success) {
    setState(AdState::rewarded);
    m_caps.resetRechecks();
    // Only the matching unit gets the amount: "tokens" with 5 gives 0 seconds and 5.0 tokens; an
    // unknown type gives zero for both.
    const qint64 seconds = answer.rewardType == u"vpn_seconds" ? answer.rewardAmount : 0;
    const double tokens = answer.rewardType == u"tokens" ? static_cast<double>(answer.rewardAmount) : 0;
    m_analytics.trackRewardEarned(provider, seconds, tokens);
    if (tokens > 0 && m_balances) m_balances->addServiceCredits(tokens);
    co_await m_clock.sleep(300ms);
    alive.ensureAlive();
    co_await reloadBalances();
    alive.ensureAlive();
    co_await m_clock.sleep(500ms);
    alive.ensureAlive();
    // Tested again after the waits, during which forgetProviders() may have cleared the pointer.
    if (m_balances) {
      co_await m_balances->reloadWalletBalance();
      alive.ensureAlive();
    }
    co_await refreshAfterReward();
    alive.ensureAlive();
    co_await reconnectIfNeeded();
    alive.ensureAlive();
    co_return true;
  }
  // An answer without a session reports the status "unknown".
  const QString status = answer.session ? answer.session->status : QStringLiteral("unknown");
  m_error = QStringLiteral("Verification failed (%1). Please try again.").arg(status);
  setState(AdState::error);
  m_analytics.trackRewardFailed(provider, QStringLiteral("Backend returned success=false, status=") + status);
  notify();
  co_await reconnectIfNeeded();
  alive.ensureAlive();
  co_return false;
}

QCoro::Task<void> AdProviderManager::refreshAfterReward() {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await loadStats();
  alive.ensureAlive();
  co_await loadGamificationData();
  alive.ensureAlive();
  notify();
}

QCoro::Task<void> AdProviderManager::reloadBalances() {
  if (!m_balances) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_balances->reloadWalletBalance();
  alive.ensureAlive();
  // The first reload may outlast the provider, so the pointer is read afresh.
  if (m_balances && m_balances->hasCreditBalance()) co_await m_balances->reloadCreditBalance();
}

}  // namespace brelmx
