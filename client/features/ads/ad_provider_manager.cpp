/*
 * Runs rewarded ads from start-up to the end of a watch, as coroutines on one object. initialize()
 * settles consent, region and SDKs, then starts the timer behind periodicAdCheck(). loadStats()
 * feeds m_selection, m_stats and m_caps, and may switch m_currentNetwork or start a preload.
 * watchAdForVPNTime() builds on these: fresh figures, a network, a loaded ad, an open session, a
 * paused tunnel, then the show. An await may outlast the manager, so a coroutine takes a Lifetime
 * watch before it and checks the watch before touching members again.
 */
#include "features/ads/ad_provider_manager.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

#include "core/utils/clock.h"
#include "core/utils/value_text.h"
#include "data/services/privacy_consent_service.h"
#include "features/ads/ad_analytics_service.h"
#include "features/ads/ad_api.h"
#include "features/ads/ad_balance_targets.h"
#include "features/ads/ad_provider_log.h"
#include "features/ads/ad_smart_service.h"
#include "features/ads/ad_vpn_pause.h"
#include "features/ads/region_service.h"

namespace brelmx {

namespace {

constexpr auto kRefreshInterval = std::chrono::seconds(120);
// A second watch 5.9 s after the last accepted one is refused; from 6 s on the earlier one counts
// as stuck and is replaced.
constexpr auto kInProgressWindow = std::chrono::seconds(6);
// With a check each 120 s, an ad preloaded just as one check runs is found stale by the third one
// after it, at 360 s.
constexpr auto kStalePreload = std::chrono::minutes(5);

// "Type: message" keeps only the trimmed message.
QString afterLastColon(const QString& text) { return text.mid(text.lastIndexOf(u':') + 1).trimmed(); }

}  // namespace

// The api, smartService, analytics and clock pointers are dereferenced here and must not be null;
// consent may be. m_caps takes m_clock in its initializer, so m_clock has to stay declared above
// it in the class.
AdProviderManager::AdProviderManager(Parts parts, QObject* parent)
    : QObject(parent),
      m_api(*parts.api),
      m_smartService(*parts.smartService),
      m_analytics(*parts.analytics),
      m_clock(*parts.clock),
      m_localeName(std::move(parts.localeName)),
      m_consent(parts.consent),
      m_caps(m_clock, AdDailyCaps::Hooks{[this] { notify(); }, [this] { checkAvailability(); },
                                         [this] {
                                           setState(AdState::idle);
                                           notify();
                                         }}),
      m_tunnel(m_clock) {
  for (auto& a : parts.adapters) {
    // Read before the move, which leaves `a` null. Of two adapters for the same network the later
    // one replaces the earlier.
    const AdNetwork network = a->network();
    m_adapters[network] = std::move(a);
  }
}

AdProviderManager::~AdProviderManager() {
  // Ended before anything else is torn down, so that a coroutine resuming later finds the watch
  // ended instead of using a destroyed manager.
  m_lifetime.end();
  m_caps.stop();
  m_refreshTimer.reset();
}

QString AdProviderManager::stateName() const {
  switch (m_state) {
    case AdState::idle: return QStringLiteral("idle");
    case AdState::loading: return QStringLiteral("loading");
    case AdState::ready: return QStringLiteral("ready");
    case AdState::showing: return QStringLiteral("showing");
    case AdState::verifying: return QStringLiteral("verifying");
    case AdState::rewarded: return QStringLiteral("rewarded");
    case AdState::error: return QStringLiteral("error");
  }
  // Reached only by a value outside the enum. Without a default label the compiler can warn when a
  // new state has no name here.
  return {};
}

// Does not emit changed(). The caller calls notify() once the error text and figures agree with
// the new state, so listeners don't read a half-made change.
void AdProviderManager::setState(AdState state) { m_state = state; }

// The map keeps ownership. The result is null for a network without an adapter, so callers test it
// before use.
AdNetworkAdapter* AdProviderManager::adapter(AdNetwork network) const {
  const auto it = m_adapters.find(network);
  return it == m_adapters.end() ? nullptr : it->second.get();
}

// ---- Start-up ----

QCoro::Task<void> AdProviderManager::initialize() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    // Consent is settled before the first SDK starts. Without a consent service this step is
    // skipped.
    if (m_consent) {
      co_await m_consent->initialize();
      alive.ensureAlive();
      const bool required = m_consent->gdprStatus() == PrivacyConsentStatus::required ||
                            m_consent->ccpaStatus() == PrivacyConsentStatus::required;
      // Either law can make consent required, but an obtained GDPR status alone is enough to skip
      // the form, even when the CCPA status is still required.
      if (required && m_consent->gdprStatus() != PrivacyConsentStatus::obtained) {
        co_await m_consent->showConsentForm();
        alive.ensureAlive();
      }
    }
    m_analytics.initialize();
    // LevelPlay mediation has no SDK on this desktop either: usable only when it starts.
    co_await startNetwork(AdNetwork::levelplay);
    alive.ensureAlive();
    m_smartService.initialize();
    m_smartService.onVerificationSuccess = [this](const AdRewardResponse&) {
      adProviderLog().debug(QStringLiteral("[AdProvider] Pending verification succeeded"));
      onPendingVerificationSuccess();
    };
    m_smartService.onVerificationFailed = [](const QString& reason) {
      adProviderLog().debug(QStringLiteral("[AdProvider] Pending verification failed: ") + reason);
    };
    // Cached figures fill the properties at once; loadStats() replaces them when the backend
    // answers.
    if (std::optional<UserAdStats> cached = m_smartService.getCachedStats()) {
      m_stats = std::move(cached);
      notify();
    }
    // Must come before the regional networks below, which are chosen by m_selection.region().
    // Global and china start neither of those two.
    co_await detectRegion();
    alive.ensureAlive();
    co_await startNetwork(AdNetwork::unity);
    alive.ensureAlive();
    if (m_selection.region() == AdRegion::russia) co_await startNetwork(AdNetwork::yandex);
    if (m_selection.region() == AdRegion::iran) co_await startNetwork(AdNetwork::adivery);
    alive.ensureAlive();
    // A network this build has no adapter for can never serve.
    for (const AdNetwork n : kAllAdNetworks) {
      // This also covers networks the region skipped: in russia, adivery is marked as not started
      // if it has no adapter, and left unmarked if it has one.
      if (!adapter(n)) m_selection.markStarted(n, false);
    }
    m_smartService.preloadData();
    adProviderLog().debug(QStringLiteral("[AdProvider] Region: %1, country: %2")
                            .arg(static_cast<int>(m_selection.region()))
                            .arg(m_selection.countryCode().value_or(QStringLiteral("none"))));
    // Comes last, so an exception thrown out of any step above is logged and leaves the periodic
    // check off.
    startRefreshTimer();
  } catch (const std::exception& e) {
    adProviderLog().warning(QStringLiteral("[AdProvider] Failed to initialize ads: ") + exceptionText(e));
  }
}

QCoro::Task<void> AdProviderManager::detectRegion() {
  try {
    RegionService regions;
    regions.initialize(m_localeName);
    AdRegion region = AdRegion::global;
    // An undetected region counts as international and so becomes global.
    switch (regions.region.value_or(RegionService::UserRegion::international)) {
      case RegionService::UserRegion::iran: region = AdRegion::iran; break;
      case RegionService::UserRegion::russia: region = AdRegion::russia; break;
      case RegionService::UserRegion::china: region = AdRegion::china; break;
      case RegionService::UserRegion::international: region = AdRegion::global; break;
    }
    m_selection.setRegion(region, regions.countryCode);
  } catch (const std::exception& e) {
    adProviderLog().warning(QStringLiteral("[AdProvider] Region detection failed: ") + exceptionText(e));
    // Falls back to the global networks but keeps the country code already known, which
    // loadStats() sends to the backend.
    m_selection.setRegion(AdRegion::global, m_selection.countryCode());
  }
  // Nothing is awaited here; this statement is what makes the function a coroutine, so it can
  // return a Task.
  co_return;
}

QCoro::Task<void> AdProviderManager::startNetwork(AdNetwork network) {
  AdNetworkAdapter* a = adapter(network);
  if (!a) {
    m_selection.markStarted(network, false);
    co_return;
  }
  const Lifetime::Watch alive = m_lifetime.watch();
  bool started = false;
  try {
    // An exception counts as a failed start: `started` stays false and is recorded below, so one
    // broken SDK does not stop the start-up of the others.
    started = co_await a->start();
  } catch (const std::exception& e) {
    adProviderLog().warning(
        QStringLiteral("[AdProvider] %1 failed to start: %2").arg(adNetworkApiName(network), exceptionText(e)));
  }
  alive.ensureAlive();
  m_selection.markStarted(network, started);
}

// Without a candidate, or when it is already current, nothing happens. After a switch an ad is
// preloaded only if no network holds one, since hasAdReady() looks at all adapters and not just
// the new current one.
void AdProviderManager::autoSelectBestProvider() {
  const std::optional<AdNetwork> candidate = m_selection.bestProvider();
  if (candidate && *candidate != m_currentNetwork) {
    m_currentNetwork = *candidate;
    if (!hasAdReady()) preloadAd();
  }
}

// ---- Getters ----

bool AdProviderManager::hasAdReady() const {
  return std::any_of(m_adapters.begin(), m_adapters.end(), [](const auto& e) { return e.second->isReady(); });
}

QVariantMap AdProviderManager::achievementSummary() const {
  const int total = static_cast<int>(m_achievements.size());
  int unlocked = 0, inProgress = 0;
  for (const AdAchievement& a : m_achievements) {
    if (a.isUnlocked) ++unlocked;
    else if (a.progressPercentage() > 0) ++inProgress;
  }
  // Rounded to the nearest whole number: 2 of 3 gives 67, 1 of 3 gives 33. An empty list gives 0
  // and avoids dividing by zero.
  const int percentage = total == 0 ? 0 : static_cast<int>(std::round(100.0 * unlocked / total));
  return {{QStringLiteral("unlocked"), unlocked},
          {QStringLiteral("total"), total},
          {QStringLiteral("inProgress"), inProgress},
          {QStringLiteral("percentage"), percentage}};
}

// ---- Timers, providers, background ----

void AdProviderManager::startRefreshTimer() {
  // Assigning the new timer destroys the former one, so repeated calls leave a single timer
  // running, counted from the latest call.
  m_refreshTimer = m_clock.createTimer();
  connect(m_refreshTimer.get(), &ClockTimer::timeout, this, [this] { periodicAdCheck(); });
  m_refreshTimer->start(kRefreshInterval);
}

QCoro::Task<void> AdProviderManager::periodicAdCheck() {
  // A check must not disturb an ad on screen or its verification, nor start a second preload
  // beside a running one.
  if (m_state == AdState::showing || m_state == AdState::verifying || m_isPreloading) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  const bool needsReload = !hasAdReady();
  // Before the first preload the age is taken as 3,600,000 ms, above the limit of 300,000 ms, so
  // the check goes ahead.
  const qint64 ageMs = m_lastPreloadMs ? m_clock.monotonicMs() - *m_lastPreloadMs : 3600 * 1000;
  if (needsReload || ageMs > std::chrono::milliseconds(kStalePreload).count()) {
    co_await loadStats();
    alive.ensureAlive();
    // Read after loadStats(), which may just have changed the backend's list. One willing side is
    // enough: the backend allowing a network, or an SDK that started.
    if (m_selection.backendCanWatchAny() || m_selection.startedAny()) {
      co_await preloadAd();
      alive.ensureAlive();
    }
  }
  notify();
}

// Going to the background stops both timers. Coming back restarts only the refresh timer, whose
// first check is a full 120 s away; the cooldown is taken up again when loadStats() or
// checkAvailability() next updates it.
void AdProviderManager::setBackgroundMode(bool background) {
  if (background) {
    m_refreshTimer.reset();
    m_caps.stop();
  } else {
    startRefreshTimer();
  }
}

QCoro::Task<void> AdProviderManager::forceRefreshAdState() {
  const Lifetime::Watch alive = m_lifetime.watch();
  if (m_state == AdState::error) {
    setState(AdState::idle);
    m_error.reset();
  }
  co_await loadStats();
  alive.ensureAlive();
  // loadStats() may itself have started a preload or a network may have become ready meanwhile, so
  // both conditions are tested after it.
  if (!hasAdReady() && !m_isPreloading) {
    co_await preloadAdWithRetry();
    alive.ensureAlive();
  }
  notify();
}

// Both pointers are borrowed. Their owner must withdraw them through forgetProviders() before
// destroying the objects.
void AdProviderManager::setProviders(AdVpnPause* vpn, AdBalanceTargets* balances) {
  m_tunnel.setVpn(vpn);
  m_balances = balances;
  if (m_balances) {
    if (const auto id = m_balances->walletUserId()) m_analytics.setUserId(*id);
  }
  startEarlyPreload();
}

void AdProviderManager::forgetProviders(const AdVpnPause* vpn, const AdBalanceTargets* balances) {
  // Comparing pointers keeps a newer object handed over by someone else; a null argument leaves
  // its side untouched.
  if (vpn && m_tunnel.vpn() == vpn) m_tunnel.setVpn(nullptr);
  if (balances && m_balances == balances) m_balances = nullptr;
}

void AdProviderManager::resetForSignOut() {
  m_stats.reset();
  m_streak.reset();
  m_achievements.clear();
  m_bonuses.reset();
  m_error.reset();
  // Otherwise the next initialize() could show the signed-out account's figures from the cache.
  m_smartService.forgetCachedStats();
  notify();
}

// Stops the timers and both services but does not end m_lifetime, which only the destructor does;
// coroutines already suspended still resume.
void AdProviderManager::dispose() {
  m_caps.stop();
  m_refreshTimer.reset();
  m_smartService.dispose();
  m_analytics.dispose();
}

// ---- Statistics and cooldown ----

QCoro::Task<void> AdProviderManager::loadStats() {
  // Failures are logged and not passed on, so callers continue with the figures they had. The two
  // answers are stored one by one: if the second call fails, the new provider list stays beside
  // the old statistics.
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const QStringList configured = configuredProviders();
    adProviderLog().debug(QStringLiteral("[AdProvider] Configured providers: ") + configured.join(u", "));
    AvailableProvidersResponse providers = co_await m_api.getAvailableProviders(m_selection.countryCode(), configured);
    alive.ensureAlive();
    m_selection.setAvailableProviders(std::move(providers));
    UserAdStats stats = co_await m_api.getMyStats(adNetworkApiName(m_currentNetwork));
    alive.ensureAlive();
    m_stats = std::move(stats);
    // Needs the provider list stored above, just as the cooldown update below needs the new
    // m_stats.
    autoSelectBestProvider();
    updateCooldownTimer();
    notify();
    if (m_selection.backendCanWatchAny() && !hasAdReady()) {
      adProviderLog().debug(QStringLiteral("[AdProvider] Preloading ad after stats loaded..."));
      // Not awaited, so loadStats() ends without waiting for an ad; the task runs on by itself.
      preloadAd();
    }
  } catch (const std::exception& e) {
    adProviderLog().warning(QStringLiteral("[AdProvider] Failed to load stats: ") + exceptionText(e));
  }
}

QCoro::Task<void> AdProviderManager::checkAvailability() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const QString name = adNetworkApiName(m_currentNetwork);
    adProviderLog().debug(QStringLiteral("[AdProvider] Checking availability for: ") + name);
    // Asks about the current network only, unlike loadStats(), which also renews the provider
    // list.
    AdAvailability answer = co_await m_api.checkAvailability(name);
    alive.ensureAlive();
    m_stats = answer.stats;
    updateCooldownTimer();
    notify();
    if (answer.canWatch && !hasAdReady()) preloadAd();
  } catch (const std::exception& e) {
    adProviderLog().warning(QStringLiteral("[AdProvider] Failed to check availability: ") + exceptionText(e));
  }
}

// ---- The watch flow ----

QCoro::Task<bool> AdProviderManager::watchAdForVPNTime() {
  const Lifetime::Watch alive = m_lifetime.watch();
  // A watch still loading (its tunnel perhaps paused) counts as one in progress: a second one
  // would replace its session and its mark of the tunnel to bring back.
  if (m_watchInFlight || m_state == AdState::showing || m_state == AdState::verifying) {
    if (m_lastAdAttemptMs && m_clock.monotonicMs() - *m_lastAdAttemptMs < std::chrono::milliseconds(kInProgressWindow).count()) {
      m_error = QStringLiteral("Ad in progress. Please wait.");
      co_return false;
    }
    // The earlier ad is stuck.
    setState(AdState::idle);
  }
  m_watchInFlight = true;
  // Clears the mark on every way out, exceptions included. The watch is tested first because the
  // coroutine may unwind after the manager is gone.
  const auto landed = qScopeGuard([this, alive] {
    if (alive.alive()) m_watchInFlight = false;
  });
  // Stamped for accepted watches only, so repeated refused attempts do not extend the 6 s window.
  m_lastAdAttemptMs = m_clock.monotonicMs();
  m_error.reset();
  setState(AdState::loading);
  notify();
  // Carries the text out of the catch block, because C++ forbids co_await inside a handler and
  // failWatch() must be awaited. sessionError below serves the same purpose.
  std::optional<QString> unexpected;
  try {
    co_await loadStats();
    alive.ensureAlive();

    const std::vector<AdNetwork> order = localOrder();
    std::optional<AdNetwork> chosen = m_selection.watchStart(order, [this](AdNetwork n) {
      const AdNetworkAdapter* a = adapter(n);
      return a && a->isReady();
    });
    // With no network chosen locally, the backend decides about the current one: a refusal ends
    // the watch, a yes keeps that network.
    if (!chosen) {
      AdAvailability answer = co_await m_api.checkAvailability(adNetworkApiName(m_currentNetwork));
      alive.ensureAlive();
      if (!answer.canWatch) {
        m_stats = answer.stats;
        // Must precede the error text, since hasCooldown() and cooldownFormatted() read what this
        // call updates.
        updateCooldownTimer();
        m_error = hasCooldown() ? QStringLiteral("Next ad available in ") + cooldownFormatted()
                                : QStringLiteral("No ads available right now");
        setState(AdState::error);
        notify();
        co_return false;
      }
      chosen = m_currentNetwork;
    }
    m_currentNetwork = *chosen;

    // The ad is loaded and its session opened before the tunnel is touched, so a network that
    // cannot serve (every one on a desktop without ad SDKs) never takes the VPN down.
    if (!hasAdReady()) {
      const bool loaded = co_await loadForWatch(order);
      alive.ensureAlive();
      if (!loaded) {
        const bool failed = co_await failWatch(QStringLiteral("Could not load ad. Please try again."));
        co_return failed;
      }
    }
    std::optional<QString> sessionError;
    try {
      // Opened after the load, so the session names the network that is current once loading has
      // finished.
      AdSession session = co_await m_api.startAdSession(adNetworkApiName(m_currentNetwork));
      alive.ensureAlive();
      m_currentSession = std::move(session);
    } catch (const std::exception& e) {
      alive.ensureAlive();
      // "ApiError: 403: limit reached" becomes "limit reached"; a text without a colon is kept
      // whole.
      sessionError = QStringLiteral("Could not start ad session: ") + afterLastColon(exceptionText(e));
    }
    if (sessionError) {
      const bool failed = co_await failWatch(*sessionError);
      co_return failed;
    }

    // From here on the tunnel may be down. failWatch() and all three ends of creditReward() bring
    // it back.
    co_await m_tunnel.pauseForAd(alive);
    alive.ensureAlive();

    const bool shown = co_await showCurrentNetworkAd();
    alive.ensureAlive();
    if (shown) {
      setState(AdState::rewarded);
      m_error.reset();
      notify();
      co_return true;
    }
    // m_error was cleared when the watch began, so a text found here tells what went wrong in the
    // show or the verification. It stands with the state set beside it, and the general message is
    // used only when there is none.
    if (!m_error || m_error->isEmpty()) {
      m_error = QStringLiteral("No ads available. Please try again later.");
      setState(AdState::error);
      notify();
    }
    co_return false;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    unexpected = exceptionText(e);
  }
  const bool failed = co_await failWatch(*unexpected);
  co_return failed;
}

// The text is taken by value because it must survive the suspension. The error is published before
// the tunnel is restored, so the user does not wait for the reconnect to see it. The result is
// always false, ready to be returned by the watch.
QCoro::Task<bool> AdProviderManager::failWatch(QString error) {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_error = std::move(error);
  setState(AdState::error);
  notify();
  co_await reconnectIfNeeded();
  alive.ensureAlive();
  co_return false;
}

// ---- Gamification ----

QCoro::Task<void> AdProviderManager::loadGamificationData() {
  // A call made while another is loading returns at once and does not wait for that one's result.
  if (m_isLoadingGamification) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLoadingGamification = true;
  notify();
  try {
    // QCoro tasks start running when called, so the three requests are under way together before
    // the first await.
    auto streakCall = m_api.getMyStreak();
    auto achievementsCall = m_api.getMyAchievements();
    auto bonusesCall = m_api.getMyBonuses();
    UserAdStreak streak = co_await std::move(streakCall);
    std::vector<AdAchievement> achievements = co_await std::move(achievementsCall);
    ActiveBonusesResponse bonuses = co_await std::move(bonusesCall);
    alive.ensureAlive();
    // Stored only after all three have answered; if one fails, the earlier streak, achievements
    // and bonuses all stay.
    m_streak = streak;
    m_achievements = std::move(achievements);
    m_bonuses = bonuses;
    adProviderLog().debug(QStringLiteral("[AdProvider] Gamification data loaded: streak=%1, achievements=%2, bonuses=%3")
                            .arg(streak.currentStreak)
                            .arg(m_achievements.size())
                            .arg(bonuses.bonusCount));
  } catch (const std::exception& e) {
    alive.ensureAlive();
    adProviderLog().warning(QStringLiteral("[AdProvider] Failed to load gamification data: ") + exceptionText(e));
  }
  // Reached after success and failure alike. Left set, it would make every later call return at
  // the guard above.
  m_isLoadingGamification = false;
  notify();
}

QCoro::Task<void> AdProviderManager::onPendingVerificationSuccess() {
  if (m_balances) m_balances->refreshWallet();
  // Neither load is awaited; both report their own failures to the log and notify when they have
  // figures.
  loadStats();
  loadGamificationData();
  co_return;
}

}  // namespace brelmx
