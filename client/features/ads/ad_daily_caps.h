#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/clock_timer.h"
#include "features/ads/records/user_ad_stats.h"

namespace brelmx {

class AdProviderSelection;
class Clock;

// Today's allowance of rewarded ads: how many are left, whether one can be watched, what the
// next pays, and the countdown to the next one, which asks the backend again when it runs out.
class AdDailyCaps {
 public:
  struct Hooks {
    // Each second of the countdown.
    std::function<void()> ticked;
    // The countdown ran out: ask the backend whether an ad can be watched now.
    std::function<void()> recheck;
    // The countdown ran out once more than rechecks are allowed for.
    std::function<void()> gaveUp;
  };

  AdDailyCaps(Clock& clock, Hooks hooks);
  ~AdDailyCaps();

  bool canWatchAd(const AdProviderSelection& selection, const std::optional<UserAdStats>& stats) const;
  int remainingAdsToday(const AdProviderSelection& selection, const std::optional<UserAdStats>& stats) const;
  double nextAdRewardCredits(const AdProviderSelection& selection, const std::optional<UserAdStats>& stats) const;

  // Starts the countdown anew from the backend's global cooldown, or, when no usable network
  // has ads left, from the stats' next available time; none otherwise.
  void updateCooldown(const AdProviderSelection& selection, const std::optional<UserAdStats>& stats);
  void stop() { m_timer.reset(); }
  // A reward came through: the rechecks start counting again.
  void resetRechecks() { m_rechecks = 0; }

  std::chrono::milliseconds remaining() const { return m_remaining; }
  bool hasCooldown() const { return m_remaining >= std::chrono::seconds(1); }
  // "42s", "3m 5s", or empty without a countdown.
  QString formatted() const;
  bool timerRunning() const { return m_timer && m_timer->isActive(); }

 private:
  void startTimer();

  Clock& m_clock;
  Hooks m_hooks;
  std::unique_ptr<ClockTimer> m_timer;
  std::chrono::milliseconds m_remaining{0};
  int m_rechecks = 0;
};

}  // namespace brelmx
