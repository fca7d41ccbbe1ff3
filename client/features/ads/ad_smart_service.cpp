/*
 * Gets ad rewards verified over unreliable networks and caches ad statistics. smartVerify asks the
 * backend directly and, when it gets no answer, writes the verification to the queue file;
 * processPendingQueue later works through that file, started by initialize, a return of the
 * network or the retry timer. Separately, a periodic timer refreshes the cache that getCachedStats
 * reads. Both paths depend on m_isOnline, which initialize and connectivity changes keep current.
 * The coroutines check a Lifetime watch after waiting, since the service may be gone by then.
 */
#include "features/ads/ad_smart_service.h"

#include <algorithm>
#include <set>

#include "core/services/preferences_store.h"
#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "core/utils/value_text.h"
#include "features/ads/ad_api.h"

namespace brelmx {

namespace {

const Logger& smartServiceLog() {
  static const Logger logger(QStringLiteral("AdSmartService"));
  return logger;
}

using Json = nlohmann::ordered_json;

// Serves both as the period of the preload timer and as the least age, 15 minutes, that the last
// preload must have before checkAndPreload loads again.
constexpr std::chrono::seconds kPreloadInterval{900};
constexpr std::chrono::seconds kRetryDelay{60};
constexpr qint64 kMaxAgeHours = 24;
// Entries with a count of 0 to 4 are sent again; one that has reached 5 is dropped without a
// request.
constexpr qint64 kMaxRetries = 5;
constexpr qint64 kCacheMaxAgeSeconds = 3600;

// 2 s times 2 to the power of n.
std::chrono::milliseconds backOff(qint64 n) { return std::chrono::milliseconds(2000LL << n); }

}  // namespace

AdSmartService::AdSmartService(AdApi& api, ConnectivityMonitor& connectivity, PreferencesStore& preferences,
                               PendingVerificationFile queueFile, Clock& clock, QObject* parent)
    : QObject(parent),
      m_api(api),
      m_connectivity(connectivity),
      m_preferences(preferences),
      m_queueFile(std::move(queueFile)),
      m_clock(clock) {}

AdSmartService::~AdSmartService() {
  // Ended before anything is torn down, so a coroutine that resumes later stops at its ensureAlive
  // instead of touching members.
  m_lifetime.end();
  dispose();
}

bool AdSmartService::anyNetwork(const QList<ConnectivityResult>& kinds) {
  // An empty list counts as online, because only an explicit `none` means offline.
  return !kinds.contains(ConnectivityResult::none);
}

void AdSmartService::initialize() {
  m_connectivitySubscription =
      connect(&m_connectivity, &ConnectivityMonitor::changed, this, &AdSmartService::onConnectivityChanged);
  // Has to be set before the pass below, which returns at once when the flag says offline.
  m_isOnline = anyNetwork(m_connectivity.current());
  m_preloadTimer = m_clock.createTimer();
  connect(m_preloadTimer.get(), &ClockTimer::timeout, this, [this] { checkAndPreload(); });
  m_preloadTimer->start(kPreloadInterval);
  // Not awaited: a long back-off in the first pass must not hold the ads manager's start-up.
  if (m_isOnline) processPendingQueue();
  smartServiceLog().debug(QStringLiteral("[AdSmartService] Initialized, online: %1").arg(m_isOnline));
}

// Can run twice, as it does when the owner calls it before the destructor: disconnecting a dead
// connection and resetting an empty pointer do nothing.
void AdSmartService::dispose() {
  disconnect(m_connectivitySubscription);
  m_preloadTimer.reset();
  m_retryTimer.reset();
}

void AdSmartService::onConnectivityChanged(const QList<ConnectivityResult>& kinds) {
  const bool wasOnline = m_isOnline;
  m_isOnline = anyNetwork(kinds);
  smartServiceLog().debug(QStringLiteral("[AdSmartService] Connectivity changed: %1").arg(m_isOnline));
  // Only the step from offline to online starts a pass; a switch between two working networks does
  // not.
  if (m_isOnline && !wasOnline) processPendingQueue();
}

// Makes up to three attempts, but only an exception leads to another one. An answer with
// success=false is returned as it is, neither retried nor queued, so the caller must check that
// field.
QCoro::Task<std::optional<AdRewardResponse>> AdSmartService::smartVerify(qint64 sessionId, QString token) {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (!m_isOnline) {
    smartServiceLog().debug(QStringLiteral("[AdSmartService] Offline, queueing verification"));
    queueVerification(sessionId, token);
    co_return std::nullopt;
  }
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (attempt > 1) {
      smartServiceLog().debug(
          QStringLiteral("[AdSmartService] Retry attempt %1 for session %2").arg(attempt).arg(sessionId));
      // backOff(1) gives 4 s before the second attempt and backOff(2) gives 8 s before the third.
      co_await m_clock.sleep(backOff(attempt - 1));
      alive.ensureAlive();
    }
    try {
      AdRewardResponse answer = co_await m_api.verifyAdCompletion(sessionId, token);
      alive.ensureAlive();
      smartServiceLog().debug(
          QStringLiteral("[AdSmartService] Verification response: success=%1, rewardAmount=%2, rewardType=%3")
              .arg(answer.success)
              .arg(answer.rewardAmount)
              .arg(answer.rewardType));
      co_return answer;
    } catch (const std::exception& e) {
      smartServiceLog().warning(QStringLiteral("[AdSmartService] Verification attempt %1 failed with exception: %2")
                                    .arg(attempt)
                                    .arg(exceptionText(e)));
    }
    // Needed again here because a request that throws skips the check inside the try.
    alive.ensureAlive();
    // Reads the monitor itself rather than m_isOnline. Once the device is offline the remaining
    // waits are pointless, so the verification is queued right away.
    if (!anyNetwork(m_connectivity.current())) {
      smartServiceLog().debug(QStringLiteral("[AdSmartService] Device went offline, queueing for later"));
      queueVerification(sessionId, token);
      co_return std::nullopt;
    }
  }
  smartServiceLog().debug(
      QStringLiteral("[AdSmartService] All network attempts failed, queueing for background retry"));
  queueVerification(sessionId, token);
  co_return std::nullopt;
}

void AdSmartService::queueVerification(qint64 sessionId, const QString& token) {
  std::vector<PendingVerification> queue = m_queueFile.load();
  // The time of queueing is the start of the entry's age and the count begins at 0; later passes
  // raise the count but keep the time.
  queue.push_back(PendingVerification{sessionId, token, m_clock.now(), 0});
  saveQueue(queue);
  smartServiceLog().debug(QStringLiteral("[AdSmartService] Queued verification: %1").arg(sessionId));
}

void AdSmartService::saveQueue(const std::vector<PendingVerification>& queue) {
  // A failed write is logged and not passed on, so verification and queue passes carry on.
  try {
    m_queueFile.save(queue);
  } catch (const std::exception& e) {
    smartServiceLog().warning(QStringLiteral("[AdSmartService] Failed to save queue: ") + exceptionText(e));
  }
}

QCoro::Task<void> AdSmartService::processPendingQueue() {
  // A pass can wait for a long time between entries. Without this guard the retry timer or a
  // reconnect could start a second pass that sends the same entries again.
  if (m_isProcessingQueue) co_return;
  if (!m_isOnline) {
    smartServiceLog().debug(QStringLiteral("[AdSmartService] Offline, skipping queue processing"));
    co_return;
  }
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isProcessingQueue = true;
  try {
    smartServiceLog().debug(QStringLiteral("[AdSmartService] Processing pending queue..."));
    const std::vector<PendingVerification> snapshot = m_queueFile.load();
    if (snapshot.empty()) {
      smartServiceLog().debug(QStringLiteral("[AdSmartService] Queue is empty"));
      m_isProcessingQueue = false;
      co_return;
    }
    std::vector<PendingVerification> kept;
    for (const PendingVerification& entry : snapshot) {
      // Whole hours, rounded down: an entry of 24 h 59 min gives 24 and is still tried, one of 25
      // h is dropped.
      const qint64 ageHours = entry.createdAt.secsTo(m_clock.now()) / 3600;
      if (ageHours > kMaxAgeHours) {
        smartServiceLog().debug(QStringLiteral("[AdSmartService] Verification expired: %1").arg(entry.sessionId));
        // The callbacks are optional, and calling an empty std::function would throw.
        if (onVerificationFailed) onVerificationFailed(QStringLiteral("Verification expired"));
        continue;
      }
      if (entry.retryCount >= kMaxRetries) {
        smartServiceLog().debug(QStringLiteral("[AdSmartService] Max retries exceeded: %1").arg(entry.sessionId));
        if (onVerificationFailed) onVerificationFailed(QStringLiteral("Max retries exceeded"));
        continue;
      }
      // Entries go one after another, each with its own back-off, so one with a high count delays
      // those behind it.
      const RetryResult result = co_await retryVerification(entry);
      alive.ensureAlive();
      if (result == RetryResult::success) {
        smartServiceLog().debug(QStringLiteral("[AdSmartService] Verification succeeded: %1").arg(entry.sessionId));
      } else if (result == RetryResult::failed) {
        // The count rises only for a failed try, not for an entry found offline.
        kept.push_back(PendingVerification{entry.sessionId, entry.token, entry.createdAt, entry.retryCount + 1});
      } else {
        // Found offline: kept as it was, for a later pass.
        kept.push_back(entry);
      }
    }
    // Entries queued while the pass waited are in the file but not in its snapshot: keep them,
    // and leave out what the pass dropped.
    std::set<std::pair<qint64, QString>> seen;
    // Example: the file held A and B, A was verified, B failed, and C was queued meanwhile. `kept`
    // holds B with its raised count; the reload gives A, B and C, of which only C is unseen, so B
    // and C are saved.
    for (const PendingVerification& entry : snapshot) seen.emplace(entry.sessionId, entry.token);
    for (const PendingVerification& entry : m_queueFile.load()) {
      if (!seen.contains({entry.sessionId, entry.token})) kept.push_back(entry);
    }
    // Nothing suspends between the reload above and this save. A co_await in between would let
    // queueVerification add an entry that this write then erases.
    saveQueue(kept);
    if (!kept.empty()) {
      smartServiceLog().debug(QStringLiteral("[AdSmartService] %1 verifications remaining").arg(kept.size()));
      scheduleRetry();
    }
  } catch (const OwnerGone&) {
    // The service no longer exists here, so the flag must not be written.
    throw;
  } catch (...) {
    // If the flag stayed set, every later pass would return at the guard.
    m_isProcessingQueue = false;
    throw;
  }
  m_isProcessingQueue = false;
}

// The entry comes by value, so the coroutine holds its own copy while it waits. Only being offline
// at the start gives noNetwork; a request that breaks off midway counts as failed.
QCoro::Task<AdSmartService::RetryResult> AdSmartService::retryVerification(PendingVerification entry) {
  if (!m_isOnline) co_return RetryResult::noNetwork;
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    if (entry.retryCount > 0) {
      smartServiceLog().debug(
          QStringLiteral("[AdSmartService] Waiting %1s before retry").arg(backOff(entry.retryCount).count() / 1000));
      // Grows with the count: 4 s at 1, 8 s at 2 and 32 s at 4, the highest count that is still
      // sent.
      co_await m_clock.sleep(backOff(entry.retryCount));
      alive.ensureAlive();
    }
    AdRewardResponse answer = co_await m_api.verifyAdCompletion(entry.sessionId, entry.token);
    alive.ensureAlive();
    // Unlike in smartVerify, a refusal here counts as a failed try, and the entry stays queued
    // with a higher count.
    if (!answer.success) co_return RetryResult::failed;
    if (onVerificationSuccess) onVerificationSuccess(answer);
    co_return RetryResult::success;
  } catch (const std::exception& e) {
    smartServiceLog().warning(QStringLiteral("[AdSmartService] Retry failed: ") + exceptionText(e));
    co_return RetryResult::failed;
  }
}

void AdSmartService::scheduleRetry() {
  // Replaces an earlier timer, so at most one retry is armed.
  m_retryTimer = m_clock.createTimer();
  m_retryTimer->setSingleShot(true);
  connect(m_retryTimer.get(), &ClockTimer::timeout, this, [this] {
    // If the device is offline when the timer fires, nothing is rearmed; the return of the network
    // starts the next pass.
    if (m_isOnline) processPendingQueue();
  });
  m_retryTimer->start(kRetryDelay);
}

QCoro::Task<void> AdSmartService::preloadData() {
  if (!m_isOnline) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  smartServiceLog().debug(QStringLiteral("[AdSmartService] Preloading ad data..."));
  try {
    // All three requests are started before the first is awaited, so they overlap instead of
    // adding up their times.
    auto stats = m_api.getMyStats();
    auto availability = m_api.checkAvailability();
    auto providers = m_api.getAvailableProviders();
    const UserAdStats s = co_await std::move(stats);
    const AdAvailability a = co_await std::move(availability);
    const AvailableProvidersResponse p = co_await std::move(providers);
    alive.ensureAlive();
    const QString stamp = isoDateText(m_clock.now().toLocalTime());
    const Json cache{{"stats", s.toJson()},
                     {"availability", {{"canWatch", a.canWatch}}},
                     {"providers", p.toJson()},
                     {"timestamp", stamp.toStdString()}};
    m_preferences.setString(QLatin1String(kPreloadCacheKey), QString::fromStdString(cache.dump()));
    // Written only after all three answers arrived. A failed preload leaves the old stamp and
    // cache, so the next timer tick can try again.
    m_preferences.setString(QLatin1String(kLastPreloadKey), stamp);
    smartServiceLog().debug(QStringLiteral("[AdSmartService] Preload complete"));
  } catch (const std::exception& e) {
    smartServiceLog().warning(QStringLiteral("[AdSmartService] Preload failed: ") + exceptionText(e));
  }
}

QCoro::Task<void> AdSmartService::checkAndPreload() {
  if (!m_isOnline) co_return;
  try {
    // Without a stamp nothing has been preloaded yet, and the load goes ahead.
    if (const auto last = m_preferences.getString(QLatin1String(kLastPreloadKey))) {
      const QDateTime at = QDateTime::fromString(*last, Qt::ISODateWithMs);
      if (!at.isValid()) throw JsonTypeError("unreadable last preload time");
      if (at.secsTo(m_clock.now()) < kPreloadInterval.count()) co_return;
    }
  } catch (const std::exception& e) {
    smartServiceLog().warning(QStringLiteral("[AdSmartService] Preload check failed: ") + exceptionText(e));
    co_return;
  }
  co_await preloadData();
}

void AdSmartService::forgetCachedStats() {
  m_preferences.remove(QLatin1String(kPreloadCacheKey));
  // The stamp has to go with the cache, or checkAndPreload would hold back a new load until the
  // old stamp had aged.
  m_preferences.remove(QLatin1String(kLastPreloadKey));
}

std::optional<UserAdStats> AdSmartService::getCachedStats() const {
  try {
    const auto stored = m_preferences.getString(QLatin1String(kPreloadCacheKey));
    if (!stored) return std::nullopt;
    const Json cache = Json::parse(stored->toStdString());
    const JsonReader r(cache);
    const QDateTime at = r.requiredDate({"timestamp"});
    // Exactly 3600 s still counts as fresh. Stale, absent and unreadable caches all give nullopt,
    // so callers need to handle just that one case.
    if (at.secsTo(m_clock.now()) > kCacheMaxAgeSeconds) return std::nullopt;
    const Json* stats = r.object({"stats"});
    if (!stats) return std::nullopt;
    return UserAdStats::fromJson(*stats);
  } catch (const std::exception& e) {
    smartServiceLog().warning(QStringLiteral("[AdSmartService] Failed to get cached stats: ") + exceptionText(e));
    return std::nullopt;
  }
}

}  // namespace brelmx
