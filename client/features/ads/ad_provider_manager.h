#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/clock_timer.h"
#include "core/utils/lifetime.h"
#include "features/ads/ad_daily_caps.h"
#include "features/ads/ad_network.h"
#include "features/ads/ad_network_adapter.h"
#include "features/ads/ad_provider_selection.h"
#include "features/ads/ad_tunnel_pause.h"
#include "features/ads/records/active_bonuses_response.h"
#include "features/ads/records/ad_achievement.h"
#include "features/ads/records/ad_session.h"
#include "features/ads/records/available_providers_response.h"
#include "features/ads/records/user_ad_stats.h"
#include "features/ads/records/user_ad_streak.h"

namespace brelmx {

class AdAnalyticsService;
class AdApi;
class AdBalanceTargets;
class AdSmartService;
class AdVpnPause;
class Clock;
class PrivacyConsentService;
struct AdRewardResponse;

// The client's one rewarded-ads manager: chooses the network by region, by which SDKs started
// and by the backend's list, keeps an ad preloaded, counts the cooldown down and runs the
// watch flow, in which the VPN is paused only once an ad is loaded and its session open, and
// restored on every way out. Which network (AdProviderSelection), today's allowance and
// cooldown (AdDailyCaps) and the tunnel's pause (AdTunnelPause) are parts of their own; the
// waterfall (ad_provider_waterfall.cpp) and the reward (ad_provider_reward.cpp) are its own
// members in files of their own.
class AdProviderManager : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString state READ stateName NOTIFY changed)
  Q_PROPERTY(QString error READ errorText NOTIFY changed)
  Q_PROPERTY(bool hasAdReady READ hasAdReady NOTIFY changed)
  Q_PROPERTY(bool canWatchAd READ canWatchAd NOTIFY changed)
  Q_PROPERTY(int remainingAdsToday READ remainingAdsToday NOTIFY changed)
  Q_PROPERTY(bool hasCooldown READ hasCooldown NOTIFY changed)
  Q_PROPERTY(QString cooldownFormatted READ cooldownFormatted NOTIFY changed)
  Q_PROPERTY(double nextAdRewardCredits READ nextAdRewardCredits NOTIFY changed)
  Q_PROPERTY(bool isLoadingGamification READ isLoadingGamification NOTIFY changed)

 public:
  // One state, one setter: what the manager is doing with an ad.
  enum class AdState { idle, loading, ready, showing, verifying, rewarded, error };

  struct Parts {
    AdApi* api = nullptr;
    AdSmartService* smartService = nullptr;
    AdAnalyticsService* analytics = nullptr;
    Clock* clock = nullptr;
    // One per network this build can drive; a network without one is not usable.
    std::vector<std::unique_ptr<AdNetworkAdapter>> adapters;
    // The system locale name for the region ("fa_IR").
    QString localeName;
    PrivacyConsentService* consent = nullptr;
  };

  explicit AdProviderManager(Parts parts, QObject* parent = nullptr);
  ~AdProviderManager() override;

  QCoro::Task<void> initialize();
  // Null to forget; `balances` without a credit balance reloads only the wallet.
  void setProviders(AdVpnPause* vpn, AdBalanceTargets* balances);
  // Whoever handed these over is going: the manager lets go of those it still holds, and keeps
  // what someone else has handed over since. Starts nothing.
  void forgetProviders(const AdVpnPause* vpn, const AdBalanceTargets* balances);
  AdVpnPause* vpnPause() const { return m_tunnel.vpn(); }
  AdBalanceTargets* balanceTargets() const { return m_balances; }
  void setBackgroundMode(bool background);
  QCoro::Task<void> forceRefreshAdState();
  void dispose();
  // Drops the signed-out account's figures (statistics, streak, achievements, bonuses) and their
  // cache; the ad networks and their state stay.
  void resetForSignOut();

  QCoro::Task<bool> watchAdForVPNTime();
  QCoro::Task<void> preloadAd();
  QCoro::Task<void> preloadAdWithRetry();
  QCoro::Task<void> loadStats();
  QCoro::Task<void> checkAvailability();
  QCoro::Task<void> loadGamificationData();

  AdState state() const { return m_state; }
  QString stateName() const;
  const std::optional<QString>& error() const { return m_error; }
  QString errorText() const { return m_error.value_or(QString()); }
  bool hasAdReady() const;
  bool canWatchAd() const { return m_caps.canWatchAd(m_selection, m_stats); }
  int remainingAdsToday() const { return m_caps.remainingAdsToday(m_selection, m_stats); }
  bool hasCooldown() const { return m_caps.hasCooldown(); }
  QString cooldownFormatted() const { return m_caps.formatted(); }
  double nextAdRewardCredits() const { return m_caps.nextAdRewardCredits(m_selection, m_stats); }
  QVariantMap achievementSummary() const;
  bool isLoadingGamification() const { return m_isLoadingGamification; }
  const std::optional<UserAdStats>& stats() const { return m_stats; }
  const std::optional<UserAdStreak>& streak() const { return m_streak; }
  const std::vector<AdAchievement>& achievements() const { return m_achievements; }
  const std::optional<AvailableProvidersResponse>& availableProviders() const {
    return m_selection.availableProviders();
  }
  AdRegion region() const { return m_selection.region(); }
  AdNetwork currentNetwork() const { return m_currentNetwork; }
  bool isUsable(AdNetwork network) const { return m_selection.isUsable(network); }
  std::vector<AdNetwork> localOrder() const { return m_selection.localOrder(); }
  std::vector<AdNetwork> batchAwareOrder() const { return m_selection.batchAwareOrder(); }
  QStringList configuredProviders() const { return m_selection.configuredProviders(); }
  std::chrono::milliseconds cooldownRemaining() const { return m_caps.remaining(); }
  bool refreshTimerRunning() const { return m_refreshTimer && m_refreshTimer->isActive(); }
  bool cooldownTimerRunning() const { return m_caps.timerRunning(); }

 signals:
  void changed();

 private:
  void setState(AdState state);
  void notify() { emit changed(); }
  AdNetworkAdapter* adapter(AdNetwork network) const;
  QCoro::Task<void> detectRegion();
  QCoro::Task<void> startNetwork(AdNetwork network);
  QCoro::Task<bool> loadOn(AdNetwork network);
  QCoro::Task<bool> showOn(AdNetwork network);
  QCoro::Task<bool> showCurrentNetworkAd();
  QCoro::Task<bool> verifyAndCreditReward();
  QCoro::Task<bool> creditReward(AdRewardResponse answer, QString provider);
  QCoro::Task<void> reloadBalances();
  QCoro::Task<void> refreshAfterReward();
  QCoro::Task<void> preloadNextAdAfterCompletion();
  QCoro::Task<void> reconnectIfNeeded() { return m_tunnel.resumeIfPaused(); }
  // Loads an ad on the current network, else on the first of `order` that has one.
  QCoro::Task<bool> loadForWatch(std::vector<AdNetwork> order);
  QCoro::Task<void> startEarlyPreload();
  QCoro::Task<void> periodicAdCheck();
  QCoro::Task<void> onPendingVerificationSuccess();
  QCoro::Task<bool> failWatch(QString error);
  void autoSelectBestProvider();
  void updateCooldownTimer() { m_caps.updateCooldown(m_selection, m_stats); }
  void startRefreshTimer();

  AdApi& m_api;
  AdSmartService& m_smartService;
  AdAnalyticsService& m_analytics;
  Clock& m_clock;
  std::map<AdNetwork, std::unique_ptr<AdNetworkAdapter>> m_adapters;
  QString m_localeName;
  PrivacyConsentService* m_consent;
  AdBalanceTargets* m_balances = nullptr;
  AdProviderSelection m_selection;
  AdDailyCaps m_caps;
  AdTunnelPause m_tunnel;

  AdState m_state = AdState::idle;
  std::optional<AdSession> m_currentSession;
  std::optional<UserAdStats> m_stats;
  std::optional<QString> m_error;
  bool m_watchInFlight = false;
  std::optional<qint64> m_lastAdAttemptMs;
  std::optional<UserAdStreak> m_streak;
  std::vector<AdAchievement> m_achievements;
  std::optional<ActiveBonusesResponse> m_bonuses;
  bool m_isLoadingGamification = false;
  AdNetwork m_currentNetwork = AdNetwork::unity;
  std::unique_ptr<ClockTimer> m_refreshTimer;
  std::optional<qint64> m_lastPreloadMs;
  bool m_isPreloading = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx
