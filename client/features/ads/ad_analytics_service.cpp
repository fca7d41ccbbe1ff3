/*
 * Collects ad events in memory and hands them to a sender in batches, with the preferences as a
 * backup for what is still unsent. The track methods all end in trackEvent, which stamps and
 * buffers the event and may save or flush the buffer; a timer started by initialize flushes it
 * too. A batch that the sender rejects returns to the buffer and is saved. Today's reward tally
 * and the user properties are stored under keys of their own, and storage failures are logged
 * while the values in memory stay in use.
 */
#include "features/ads/ad_analytics_service.h"

#include <QStringList>

#include "core/services/preferences_store.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

const Logger& analyticsLog() {
  static const Logger logger(QStringLiteral("AdAnalytics"));
  return logger;
}

constexpr std::chrono::seconds kFlushInterval{120};
// Checked after an event is added, so the tenth buffered event triggers the flush itself.
constexpr std::size_t kFlushAt = 10;

using Json = nlohmann::ordered_json;

// Groups a batch by wire name, in the order the names first occur, and logs it.
void logBatch(const std::vector<AdAnalyticsEvent>& events) {
  QStringList names;
  for (const AdAnalyticsEvent& e : events) {
    if (!names.contains(e.eventName())) names.push_back(e.eventName());
  }
  analyticsLog().debug(
      QStringLiteral("[AdAnalytics] Would send %1 events: %2").arg(events.size()).arg(names.join(u", ")));
}

}  // namespace

// An empty sender is replaced by logBatch, so flushBuffer can call m_sender without testing it.
AdAnalyticsService::AdAnalyticsService(PreferencesStore& preferences, Clock& clock, Sender sender)
    : m_preferences(preferences), m_clock(clock), m_sender(sender ? std::move(sender) : Sender(logBatch)) {}

// Destruction stops the timer but flushes nothing; dispose has to be called first to hand on the
// remaining events.
AdAnalyticsService::~AdAnalyticsService() = default;

void AdAnalyticsService::initialize() {
  if (m_initialized) return;
  // Stored events are appended to the buffer. Even ten or more of them wait for the next tracked
  // event or timer tick, since loading does not flush.
  loadPersistedData();
  startFlushTimer();
  m_initialized = true;
  analyticsLog().debug(QStringLiteral("[AdAnalytics] Initialized"));
}

// The local calendar day, so the tally turns over at the user's midnight and not at midnight UTC.
QString AdAnalyticsService::today() const { return m_clock.now().toLocalTime().date().toString(Qt::ISODate); }

void AdAnalyticsService::startFlushTimer() {
  m_flushTimer = m_clock.createTimer();
  // The lambda captures this without a context object; that holds because the service owns the
  // timer, and the connection ends with it.
  QObject::connect(m_flushTimer.get(), &ClockTimer::timeout, [this] { flushBuffer(); });
  m_flushTimer->start(kFlushInterval);
}

// Anything but a JSON object is replaced by an empty one, as the keys below can only be set on an
// object. Values the caller gave for session_id or user_id are overwritten.
void AdAnalyticsService::trackEvent(AdEventType type, Json parameters) {
  if (!parameters.is_object()) parameters = Json::object();
  parameters["session_id"] = nullptr;
  parameters["user_id"] = toJsonOrNull(m_userId);
  m_buffer.push_back(AdAnalyticsEvent{type, std::move(parameters), m_clock.now()});
  // Taken before the flush, which can empty the buffer and leave back() without an element.
  const QString name = m_buffer.back().eventName();
  // Rewards and achievements are saved at once so that a crash before the next flush does not lose
  // them. The whole buffer is written, so earlier events are saved along with them.
  if (type == AdEventType::rewardEarned || type == AdEventType::achievementUnlocked) persistEvents();
  if (m_buffer.size() >= kFlushAt) flushBuffer();
  analyticsLog().debug(QStringLiteral("[AdAnalytics] Event: ") + name);
}

void AdAnalyticsService::trackAdLoaded(const QString& provider, qint64 loadTimeMs) {
  trackEvent(AdEventType::adLoaded, {{"provider", provider.toStdString()}, {"load_time_ms", loadTimeMs}});
}

void AdAnalyticsService::trackAdLoadFailed(const QString& provider, const QString& error) {
  trackEvent(AdEventType::adLoadFailed, {{"provider", provider.toStdString()}, {"error", error.toStdString()}});
}

void AdAnalyticsService::trackAdShown(const QString& provider) {
  trackEvent(AdEventType::adShown, {{"provider", provider.toStdString()}, {"ad_type", "rewarded"}});
}

void AdAnalyticsService::trackAdClicked(const QString& provider) {
  trackEvent(AdEventType::adClicked, {{"provider", provider.toStdString()}});
}

// Updates and stores the tally before tracking the event, so the day's totals do not depend on
// whether the event is ever sent.
void AdAnalyticsService::trackRewardEarned(const QString& provider, qint64 rewardSeconds, double rewardCredits) {
  DailyAdStats& tally = todayTally();
  tally.adsWatched += 1;
  // Integer division counts whole minutes per reward: 90 seconds add 1, and two such rewards add
  // 2.
  tally.rewardMinutes += rewardSeconds / 60;
  tally.rewardCredits += rewardCredits;
  persistDailyStats();
  trackEvent(AdEventType::rewardEarned, {{"provider", provider.toStdString()},
                                         {"reward_seconds", rewardSeconds},
                                         {"reward_credits", rewardCredits},
                                         {"bonus_multiplier", 1.0},
                                         {"reward_minutes", rewardSeconds / 60}});
}

void AdAnalyticsService::trackRewardFailed(const QString& provider, const QString& reason) {
  trackEvent(AdEventType::rewardFailed, {{"provider", provider.toStdString()}, {"reason", reason.toStdString()}});
}

void AdAnalyticsService::trackRewardQueued(qint64 sessionId) {
  trackEvent(AdEventType::rewardQueued, {{"queued_session_id", sessionId}});
}

DailyAdStats& AdAnalyticsService::todayTally() {
  const QString date = today();
  // A tally from another day is replaced by an empty one on first use, which also covers a process
  // that runs past midnight.
  if (!m_todayStats || m_todayStats->date != date) m_todayStats = DailyAdStats{date};
  return *m_todayStats;
}

void AdAnalyticsService::setUserId(const QString& id) {
  m_userId = id;
  setUserProperty(QStringLiteral("user_id"), id);
}

void AdAnalyticsService::setUserProperty(const QString& name, const QString& value) {
  m_userProperties[name] = value;
  // All properties are written again as one object, because they share a single preferences key.
  Json all = Json::object();
  for (const auto& [key, text] : m_userProperties) all[key.toStdString()] = text.toStdString();
  try {
    m_preferences.setString(QLatin1String(kUserPropertiesKey), QString::fromStdString(all.dump()));
  } catch (const std::exception& e) {
    analyticsLog().warning(QStringLiteral("[AdAnalytics] Set user property failed: ") + exceptionText(e));
  }
}

// In the background only the timer stops: events are still buffered, and the tenth still flushes.
// Returning to the foreground starts a full new interval, unless a timer is already running or
// initialize has not run.
void AdAnalyticsService::setBackgroundMode(bool background) {
  if (background) {
    m_flushTimer.reset();
  } else if (m_initialized && !flushTimerRunning()) {
    startFlushTimer();
  }
}

void AdAnalyticsService::dispose() {
  m_flushTimer.reset();
  flushBuffer();
}

void AdAnalyticsService::flushBuffer() {
  if (m_buffer.empty()) return;
  // The batch is moved out before sending, so events tracked during the send land in m_buffer and
  // not in the vector being read. The clear gives the moved-from vector a definite empty state.
  std::vector<AdAnalyticsEvent> batch = std::move(m_buffer);
  m_buffer.clear();
  try {
    m_sender(batch);
    analyticsLog().debug(QStringLiteral("[AdAnalytics] Flushed %1 events to backend").arg(batch.size()));
    // Removes the saved copy once the sender has accepted the batch, so a restart does not load
    // and send it again.
    m_preferences.remove(QLatin1String(kEventsKey));
  } catch (const std::exception& e) {
    analyticsLog().warning(QStringLiteral("[AdAnalytics] Flush failed: ") + exceptionText(e));
    // Back in front of what was tracked meanwhile, in their old order.
    batch.insert(batch.end(), std::make_move_iterator(m_buffer.begin()), std::make_move_iterator(m_buffer.end()));
    // If A and B failed while C was tracked, the buffer becomes A, B, C. After ten failed events
    // the size stays at the threshold, so the next tracked event tries again with eleven.
    m_buffer = std::move(batch);
    persistEvents();
  }
}

void AdAnalyticsService::persistEvents() {
  Json list = Json::array();
  for (const AdAnalyticsEvent& e : m_buffer) list.push_back(e.toJson());
  try {
    m_preferences.setString(QLatin1String(kEventsKey), QString::fromStdString(list.dump()));
  } catch (const std::exception& e) {
    analyticsLog().warning(QStringLiteral("[AdAnalytics] Failed to persist events: ") + exceptionText(e));
  }
}

void AdAnalyticsService::persistDailyStats() {
  if (!m_todayStats) return;
  try {
    m_preferences.setString(QLatin1String(kDailyStatsKey), QString::fromStdString(m_todayStats->toJson().dump()));
  } catch (const std::exception& e) {
    analyticsLog().warning(QStringLiteral("[AdAnalytics] Failed to persist daily stats: ") + exceptionText(e));
  }
}

// Runs through events, tally and properties in that order; what was read before an exception stays
// in memory.
void AdAnalyticsService::loadPersistedData() {
  try {
    if (const auto stored = m_preferences.getString(QLatin1String(kEventsKey))) {
      const Json list = Json::parse(stored->toStdString());
      if (!list.is_array()) throw JsonTypeError("stored events are not a list");
      for (const Json& element : list) m_buffer.push_back(AdAnalyticsEvent::fromJson(element, m_clock.now()));
      analyticsLog().debug(QStringLiteral("[AdAnalytics] Loaded %1 pending events").arg(m_buffer.size()));
    }
    if (const auto stored = m_preferences.getString(QLatin1String(kDailyStatsKey))) {
      DailyAdStats tally = DailyAdStats::fromJson(Json::parse(stored->toStdString()));
      // A tally stored on an earlier day is ignored, so todayStats stays empty until the first
      // reward of the day.
      if (tally.date == today()) m_todayStats = std::move(tally);
    }
    if (const auto stored = m_preferences.getString(QLatin1String(kUserPropertiesKey))) {
      const Json properties = Json::parse(stored->toStdString());
      for (const auto& [key, value] : properties.items()) {
        m_userProperties[QString::fromStdString(key)] = JsonReader::textForm(value);
      }
    }
  } catch (const std::exception& e) {
    analyticsLog().warning(QStringLiteral("[AdAnalytics] Failed to load persisted data: ") + exceptionText(e));
  }
}

}  // namespace brelmx
