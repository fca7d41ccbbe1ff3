#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/clock_timer.h"
#include "features/ads/ad_analytics_event.h"
#include "features/ads/daily_ad_stats.h"

namespace brelmx {

class Clock;
class PreferencesStore;

// Buffers what happens around rewarded ads, keeps the buffer across restarts and a tally of
// today's rewards, and flushes every 120 s, at ten events and on dispose. No endpoint takes
// the events: the flush hands them to the sender, which logs them.
class AdAnalyticsService {
 public:
  // Hands one flushed batch on; throws when it could not.
  using Sender = std::function<void(const std::vector<AdAnalyticsEvent>&)>;

  AdAnalyticsService(PreferencesStore& preferences, Clock& clock, Sender sender = {});
  ~AdAnalyticsService();

  // Loads the stored buffer, tally and user properties and starts the flush timer, once.
  void initialize();
  bool isInitialized() const { return m_initialized; }

  void trackEvent(AdEventType type, nlohmann::ordered_json parameters = nlohmann::ordered_json::object());
  void trackAdLoaded(const QString& provider, qint64 loadTimeMs);
  void trackAdLoadFailed(const QString& provider, const QString& error);
  void trackAdShown(const QString& provider);
  void trackAdClicked(const QString& provider);
  void trackRewardEarned(const QString& provider, qint64 rewardSeconds, double rewardCredits);
  void trackRewardFailed(const QString& provider, const QString& reason);
  void trackRewardQueued(qint64 sessionId);

  void setUserId(const QString& id);
  void setUserProperty(const QString& name, const QString& value);
  void setBackgroundMode(bool background);
  // Stops the timer and flushes what is left.
  void dispose();

  const std::vector<AdAnalyticsEvent>& buffer() const { return m_buffer; }
  const std::optional<DailyAdStats>& todayStats() const { return m_todayStats; }
  bool flushTimerRunning() const { return m_flushTimer && m_flushTimer->isActive(); }

  static constexpr auto kEventsKey = "ad_analytics_events";
  static constexpr auto kDailyStatsKey = "ad_daily_stats";
  static constexpr auto kUserPropertiesKey = "ad_user_properties";

 private:
  void flushBuffer();
  void persistEvents();
  void persistDailyStats();
  void loadPersistedData();
  void startFlushTimer();
  DailyAdStats& todayTally();
  QString today() const;

  PreferencesStore& m_preferences;
  Clock& m_clock;
  Sender m_sender;
  bool m_initialized = false;
  std::vector<AdAnalyticsEvent> m_buffer;
  std::unique_ptr<ClockTimer> m_flushTimer;
  std::optional<QString> m_userId;
  std::map<QString, QString> m_userProperties;
  std::optional<DailyAdStats> m_todayStats;
};

}  // namespace brelmx
