/*
 * Answers questions about today's ad allowance from two sources: the provider list held by the
 * selection comes first, and the user's stats stand in while there is no list. updateCooldown
 * picks the waiting time and starts a one-second timer, which counts m_remaining down and then
 * calls the recheck hook, or gaveUp after too many rechecks. The recheck count outlives each
 * countdown, so repeated expiries add up until resetRechecks or gaveUp clears it.
 */
#include "features/ads/ad_daily_caps.h"

#include <limits>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "features/ads/ad_provider_selection.h"

namespace brelmx {

namespace {

constexpr int kMaxCooldownRefreshes = 3;
constexpr double kDefaultRewardCredits = 3;

}  // namespace

AdDailyCaps::AdDailyCaps(Clock& clock, Hooks hooks) : m_clock(clock), m_hooks(std::move(hooks)) {}

AdDailyCaps::~AdDailyCaps() = default;

// Once a provider list exists, the stats are not consulted, even if no provider in it qualifies.
// With neither source the answer is false.
bool AdDailyCaps::canWatchAd(const AdProviderSelection& selection, const std::optional<UserAdStats>& stats) const {
  const auto& providers = selection.availableProviders();
  if (!providers) return stats && stats->canWatchAd;
  for (const AvailableAdProvider& p : providers->providers) {
    const auto n = adNetworkFromApiName(p.provider);
    if (p.available && n && selection.isUsable(*n)) return true;
  }
  return false;
}

int AdDailyCaps::remainingAdsToday(const AdProviderSelection& selection, const std::optional<UserAdStats>& stats) const {
  const auto& providers = selection.availableProviders();
  if (!providers) return stats ? JsonReader::saturatedInt(stats->remainingToday) : 0;
  qint64 sum = 0;
  for (const AvailableAdProvider& p : providers->providers) {
    const auto n = adNetworkFromApiName(p.provider);
    // A network's negative count takes nothing from the others; a sum past the range is as many as can be.
    if (!n || !selection.isUsable(*n) || p.remainingToday <= 0) continue;
    // Usable counts of 5, -1 and 3 give 8. After an overflow the sum stays at the maximum, because
    // adding another positive count overflows again.
    sum = JsonReader::checkedSum(sum, p.remainingToday).value_or(std::numeric_limits<qint64>::max());
  }
  return JsonReader::saturatedInt(sum);
}

// Tries the current provider unless a switch is due, then the switch target, the recommended one
// and the first available one with ads left. A provider object that is null falls through to the
// next choice.
double AdDailyCaps::nextAdRewardCredits(const AdProviderSelection& selection,
                                        const std::optional<UserAdStats>& stats) const {
  const auto& providers = selection.availableProviders();
  if (!providers) return stats ? stats->rewardCredits : kDefaultRewardCredits;
  const AvailableProvidersResponse& a = *providers;
  if (!a.shouldSwitch) {
    if (const AvailableAdProvider* p = a.currentProviderObject()) return p->rewardCredits;
  }
  if (const AvailableAdProvider* p = a.switchToProviderObject()) return p->rewardCredits;
  if (const AvailableAdProvider* p = a.recommendedProviderObject()) return p->rewardCredits;
  for (const AvailableAdProvider& p : a.providers) {
    if (p.available && p.remainingToday > 0) return p.rewardCredits;
  }
  return kDefaultRewardCredits;
}

QString AdDailyCaps::formatted() const {
  const qint64 s = std::chrono::duration_cast<std::chrono::seconds>(m_remaining).count();
  const qint64 m = s / 60;
  // Less than a full second shows as empty, matching hasCooldown; 60 seconds give "1m 0s".
  if (s == 0) return {};
  if (m == 0) return QString::number(s) + QLatin1Char('s');
  return QStringLiteral("%1m %2s").arg(m).arg(s % 60);
}

void AdDailyCaps::updateCooldown(const AdProviderSelection& selection, const std::optional<UserAdStats>& stats) {
  using namespace std::chrono_literals;
  // The old countdown is dropped first, so each early return below leaves neither a running timer
  // nor a stale time.
  m_timer.reset();
  m_remaining = 0ms;
  const auto& providers = selection.availableProviders();
  if (!providers) return;
  const AvailableProvidersResponse& a = *providers;
  // A global cooldown applies even when single networks still have ads, so it is checked before
  // they are counted.
  if (a.globalCooldownSeconds >= 1) {
    m_remaining = std::chrono::seconds(a.globalCooldownSeconds);
    startTimer();
    return;
  }
  int counted = 0;
  for (const AvailableAdProvider& p : a.providers) {
    const auto n = adNetworkFromApiName(p.provider);
    if (!n || !selection.isUsable(*n)) continue;
    if (p.available && p.remainingToday > 0) ++counted;
  }
  if (counted > 0) return;
  if (stats && stats->nextAvailableAt) {
    const qint64 ms = m_clock.now().msecsTo(*stats->nextAvailableAt);
    // A time already reached starts no countdown.
    if (ms > 0) {
      m_remaining = std::chrono::milliseconds(ms);
      startTimer();
    }
  }
}

void AdDailyCaps::startTimer() {
  using namespace std::chrono_literals;
  m_timer = m_clock.createTimer();
  QObject::connect(m_timer.get(), &ClockTimer::timeout, m_timer.get(), [this] {
    // Dropping the fraction puts the display on whole seconds: 2500 ms becomes 1 s on the first
    // tick and 0 on the second, and the third tick ends the countdown.
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(m_remaining);
    if (whole.count() >= 1) {
      m_remaining = whole - 1s;
      m_hooks.ticked();
      return;
    }
    // The timer repeats, so it is stopped before the hook; otherwise the expiry would fire again
    // each second.
    m_timer->stop();
    // Three expiries in a row call recheck; the fourth calls gaveUp and starts the count over.
    if (m_rechecks < kMaxCooldownRefreshes) {
      ++m_rechecks;
      m_hooks.recheck();
    } else {
      m_rechecks = 0;
      m_hooks.gaveUp();
    }
  });
  m_timer->start(1s);
}

}  // namespace brelmx
