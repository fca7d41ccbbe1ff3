#include "features/ads/ad_provider_manager.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "core/utils/logger.h"
#include "core/utils/value_text.h"
#include "data/services/privacy_consent_service.h"
#include "features/ads/ad_analytics_service.h"
#include "features/ads/ad_api.h"
#include "features/ads/ad_balance_targets.h"
#include "features/ads/ad_smart_service.h"
#include "features/ads/ad_vpn_pause.h"
#include "features/ads/region_service.h"

namespace brelmx {

namespace {

const Logger& providerLog() {
  static const Logger logger(QStringLiteral("AdProvider"));
  return logger;
}

constexpr auto kRefreshInterval = std::chrono::seconds(120);
constexpr auto kInProgressWindow = std::chrono::seconds(6);
constexpr auto kStalePreload = std::chrono::minutes(5);
constexpr int kMaxCooldownRefreshes = 3;
constexpr double kDefaultRewardCredits = 3;

// "Type: message" keeps only the trimmed message.
QString afterLastColon(const QString& text) { return text.mid(text.lastIndexOf(u':') + 1).trimmed(); }

}  // namespace

AdProviderManager::AdProviderManager(Parts parts, QObject* parent)
    : QObject(parent),
      m_api(*parts.api),
      m_smartService(*parts.smartService),
      m_analytics(*parts.analytics),
      m_clock(*parts.clock),
      m_localeName(std::move(parts.localeName)),
      m_consent(parts.consent) {
  for (auto& a : parts.adapters) {
    const AdNetwork network = a->network();
    m_adapters[network] = std::move(a);
  }
}

AdProviderManager::~AdProviderManager() {
  m_lifetime.end();
  m_cooldownTimer.reset();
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
  return {};
}

void AdProviderManager::setState(AdState state) { m_state = state; }

AdNetworkAdapter* AdProviderManager::adapter(AdNetwork network) const {
  const auto it = m_adapters.find(network);
  return it == m_adapters.end() ? nullptr : it->second.get();
}

bool AdProviderManager::isUsable(AdNetwork network) const {
  const auto it = m_networkAvailable.find(network);
  return it == m_networkAvailable.end() || it->second;
}

bool AdProviderManager::anyNetworkMarkedAvailable() const {
  return std::any_of(m_networkAvailable.begin(), m_networkAvailable.end(), [](const auto& e) { return e.second; });
}

// ---- Start-up ----

QCoro::Task<void> AdProviderManager::initialize() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    if (m_consent) {
      co_await m_consent->initialize();
      alive.ensureAlive();
      const bool required = m_consent->gdprStatus() == PrivacyConsentStatus::required ||
                            m_consent->ccpaStatus() == PrivacyConsentStatus::required;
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
      providerLog().debug(QStringLiteral("[AdProvider] Pending verification succeeded"));
      onPendingVerificationSuccess();
    };
    m_smartService.onVerificationFailed = [](const QString& reason) {
      providerLog().debug(QStringLiteral("[AdProvider] Pending verification failed: ") + reason);
    };
    if (std::optional<UserAdStats> cached = m_smartService.getCachedStats()) {
      m_stats = std::move(cached);
      notify();
    }
    co_await detectRegion();
    alive.ensureAlive();
    co_await startNetwork(AdNetwork::unity);
    alive.ensureAlive();
    if (m_region == AdRegion::russia) co_await startNetwork(AdNetwork::yandex);
    if (m_region == AdRegion::iran) co_await startNetwork(AdNetwork::adivery);
    alive.ensureAlive();
    // A network this build has no adapter for can never serve.
    for (const AdNetwork n : kAllAdNetworks) {
      if (!adapter(n)) m_networkAvailable[n] = false;
    }
    m_smartService.preloadData();
    providerLog().debug(QStringLiteral("[AdProvider] Region: %1, country: %2")
                            .arg(static_cast<int>(m_region))
                            .arg(m_countryCode.value_or(QStringLiteral("none"))));
    startRefreshTimer();
  } catch (const std::exception& e) {
    providerLog().warning(QStringLiteral("[AdProvider] Failed to initialize ads: ") + exceptionText(e));
  }
}

QCoro::Task<void> AdProviderManager::detectRegion() {
  try {
    RegionService regions;
    regions.initialize(m_localeName);
    switch (regions.region.value_or(RegionService::UserRegion::international)) {
      case RegionService::UserRegion::iran: m_region = AdRegion::iran; break;
      case RegionService::UserRegion::russia: m_region = AdRegion::russia; break;
      case RegionService::UserRegion::china: m_region = AdRegion::china; break;
      case RegionService::UserRegion::international: m_region = AdRegion::global; break;
    }
    m_countryCode = regions.countryCode;
  } catch (const std::exception& e) {
    providerLog().warning(QStringLiteral("[AdProvider] Region detection failed: ") + exceptionText(e));
    m_region = AdRegion::global;
  }
  co_return;
}

QCoro::Task<void> AdProviderManager::startNetwork(AdNetwork network) {
  AdNetworkAdapter* a = adapter(network);
  if (!a) {
    m_networkAvailable[network] = false;
    co_return;
  }
  const Lifetime::Watch alive = m_lifetime.watch();
  bool started = false;
  try {
    started = co_await a->start();
  } catch (const std::exception& e) {
    providerLog().warning(
        QStringLiteral("[AdProvider] %1 failed to start: %2").arg(adNetworkApiName(network), exceptionText(e)));
  }
  alive.ensureAlive();
  m_networkAvailable[network] = started;
}

QStringList AdProviderManager::configuredProviders() const {
  QStringList names;
  for (const AdNetwork n : kAllAdNetworks) {
    if (!isUsable(n)) continue;
    if (n == AdNetwork::adivery && m_region != AdRegion::iran) continue;
    if (n == AdNetwork::yandex && m_region != AdRegion::russia) continue;
    names.push_back(adNetworkApiName(n));
  }
  return names;
}

std::vector<AdNetwork> AdProviderManager::localOrder() const {
  switch (m_region) {
    case AdRegion::russia: return {AdNetwork::yandex, AdNetwork::unity};
    case AdRegion::iran: return {AdNetwork::adivery, AdNetwork::unity};
    case AdRegion::global:
    case AdRegion::china: break;
  }
  return {AdNetwork::unity};
}

std::vector<AdNetwork> AdProviderManager::batchAwareOrder() const {
  if (!m_availableProviders) return localOrder();
  const AvailableProvidersResponse& a = *m_availableProviders;
  std::vector<AdNetwork> order;
  const auto add = [&](std::optional<AdNetwork> n) {
    if (n && isUsable(*n) && std::find(order.begin(), order.end(), *n) == order.end()) order.push_back(*n);
  };
  if (!a.shouldSwitch && a.currentProvider) add(adNetworkFromApiName(*a.currentProvider));
  if (a.shouldSwitch && a.switchToProvider) add(adNetworkFromApiName(*a.switchToProvider));
  std::vector<AvailableAdProvider> ranked = a.providers;
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) { return l.ecpmRank < r.ecpmRank; });
  for (const AvailableAdProvider& p : ranked) {
    if (p.available && p.remainingToday > 0) add(adNetworkFromApiName(p.provider));
  }
  return order.empty() ? localOrder() : order;
}

void AdProviderManager::autoSelectBestProvider() {
  if (!m_availableProviders) return;
  const AvailableProvidersResponse& a = *m_availableProviders;
  std::optional<AdNetwork> candidate;
  const auto usable = [this](const std::optional<QString>& name) -> std::optional<AdNetwork> {
    if (!name) return std::nullopt;
    const auto n = adNetworkFromApiName(*name);
    return n && isUsable(*n) ? n : std::nullopt;
  };
  if (!a.shouldSwitch) candidate = usable(a.currentProvider);
  if (!candidate && a.shouldSwitch) candidate = usable(a.switchToProvider);
  if (!candidate) {
    std::vector<AvailableAdProvider> ranked = a.providers;
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) { return l.ecpmRank < r.ecpmRank; });
    for (const AvailableAdProvider& p : ranked) {
      if (!p.available || p.remainingToday <= 0) continue;
      if ((candidate = usable(p.provider))) break;
    }
  }
  if (candidate && *candidate != m_currentNetwork) {
    m_currentNetwork = *candidate;
    if (!hasAdReady()) preloadAd();
  }
}

// ---- Getters ----

bool AdProviderManager::hasAdReady() const {
  return std::any_of(m_adapters.begin(), m_adapters.end(), [](const auto& e) { return e.second->isReady(); });
}

bool AdProviderManager::canWatchAd() const {
  if (!m_availableProviders) return m_stats && m_stats->canWatchAd;
  for (const AvailableAdProvider& p : m_availableProviders->providers) {
    const auto n = adNetworkFromApiName(p.provider);
    if (p.available && n && isUsable(*n)) return true;
  }
  return false;
}

int AdProviderManager::remainingAdsToday() const {
  if (!m_availableProviders) return m_stats ? JsonReader::saturatedInt(m_stats->remainingToday) : 0;
  qint64 sum = 0;
  for (const AvailableAdProvider& p : m_availableProviders->providers) {
    const auto n = adNetworkFromApiName(p.provider);
    // A network's negative count takes nothing from the others; a sum past the range is as many as can be.
    if (!n || !isUsable(*n) || p.remainingToday <= 0) continue;
    sum = JsonReader::checkedSum(sum, p.remainingToday).value_or(std::numeric_limits<qint64>::max());
  }
  return JsonReader::saturatedInt(sum);
}

QString AdProviderManager::cooldownFormatted() const {
  const qint64 s = std::chrono::duration_cast<std::chrono::seconds>(m_cooldownRemaining).count();
  const qint64 m = s / 60;
  if (s == 0) return {};
  if (m == 0) return QString::number(s) + QLatin1Char('s');
  return QStringLiteral("%1m %2s").arg(m).arg(s % 60);
}

double AdProviderManager::nextAdRewardCredits() const {
  if (!m_availableProviders) return m_stats ? m_stats->rewardCredits : kDefaultRewardCredits;
  const AvailableProvidersResponse& a = *m_availableProviders;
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

QVariantMap AdProviderManager::achievementSummary() const {
  const int total = static_cast<int>(m_achievements.size());
  int unlocked = 0, inProgress = 0;
  for (const AdAchievement& a : m_achievements) {
    if (a.isUnlocked) ++unlocked;
    else if (a.progressPercentage() > 0) ++inProgress;
  }
  const int percentage = total == 0 ? 0 : static_cast<int>(std::round(100.0 * unlocked / total));
  return {{QStringLiteral("unlocked"), unlocked},
          {QStringLiteral("total"), total},
          {QStringLiteral("inProgress"), inProgress},
          {QStringLiteral("percentage"), percentage}};
}

// ---- Timers, providers, background ----

void AdProviderManager::startRefreshTimer() {
  m_refreshTimer = m_clock.createTimer();
  connect(m_refreshTimer.get(), &ClockTimer::timeout, this, [this] { periodicAdCheck(); });
  m_refreshTimer->start(kRefreshInterval);
}

QCoro::Task<void> AdProviderManager::periodicAdCheck() {
  if (m_state == AdState::showing || m_state == AdState::verifying || m_isPreloading) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  const bool needsReload = !hasAdReady();
  const qint64 ageMs = m_lastPreloadMs ? m_clock.monotonicMs() - *m_lastPreloadMs : 3600 * 1000;
  if (needsReload || ageMs > std::chrono::milliseconds(kStalePreload).count()) {
    co_await loadStats();
    alive.ensureAlive();
    const bool canWatchAny = m_availableProviders && m_availableProviders->canWatchAny;
    if (canWatchAny || anyNetworkMarkedAvailable()) {
      co_await preloadAd();
      alive.ensureAlive();
    }
  }
  notify();
}

void AdProviderManager::setBackgroundMode(bool background) {
  if (background) {
    m_refreshTimer.reset();
    m_cooldownTimer.reset();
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
  if (!hasAdReady() && !m_isPreloading) {
    co_await preloadAdWithRetry();
    alive.ensureAlive();
  }
  notify();
}

void AdProviderManager::setProviders(AdVpnPause* vpn, AdBalanceTargets* balances) {
  m_vpn = vpn;
  m_balances = balances;
  if (m_balances) {
    if (const auto id = m_balances->walletUserId()) m_analytics.setUserId(*id);
  }
  startEarlyPreload();
}

void AdProviderManager::forgetProviders(const AdVpnPause* vpn, const AdBalanceTargets* balances) {
  if (vpn && m_vpn == vpn) m_vpn = nullptr;
  if (balances && m_balances == balances) m_balances = nullptr;
}

void AdProviderManager::resetForSignOut() {
  m_stats.reset();
  m_streak.reset();
  m_achievements.clear();
  m_bonuses.reset();
  m_error.reset();
  m_smartService.forgetCachedStats();
  notify();
}

void AdProviderManager::dispose() {
  m_cooldownTimer.reset();
  m_refreshTimer.reset();
  m_smartService.dispose();
  m_analytics.dispose();
}

// ---- Loading and preloading ----

QCoro::Task<bool> AdProviderManager::loadOn(AdNetwork network) {
  AdNetworkAdapter* a = adapter(network);
  const QString name = adNetworkApiName(network);
  providerLog().debug(QStringLiteral("[AdProvider] Loading ad from ") + name);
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
  m_isPreloading = true;
  setState(AdState::loading);
  notify();
  for (const AdNetwork n : batchAwareOrder()) {
    if (!isUsable(n)) continue;
    const bool loaded = co_await loadOn(n);
    alive.ensureAlive();
    if (loaded) {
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
    if (hasAdReady()) {
      m_lastPreloadMs = m_clock.monotonicMs();
      co_return;
    }
    if (attempt < 2) {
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
  const bool canWatchAny = m_availableProviders && m_availableProviders->canWatchAny;
  if (!anyNetworkMarkedAvailable() && !canWatchAny) co_return;
  co_await preloadAd();
}

// ---- Statistics and cooldown ----

QCoro::Task<void> AdProviderManager::loadStats() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const QStringList configured = configuredProviders();
    providerLog().debug(QStringLiteral("[AdProvider] Configured providers: ") + configured.join(u", "));
    AvailableProvidersResponse providers = co_await m_api.getAvailableProviders(m_countryCode, configured);
    alive.ensureAlive();
    m_availableProviders = std::move(providers);
    UserAdStats stats = co_await m_api.getMyStats(adNetworkApiName(m_currentNetwork));
    alive.ensureAlive();
    m_stats = std::move(stats);
    autoSelectBestProvider();
    updateCooldownTimer();
    notify();
    if (m_availableProviders->canWatchAny && !hasAdReady()) {
      providerLog().debug(QStringLiteral("[AdProvider] Preloading ad after stats loaded..."));
      preloadAd();
    }
  } catch (const std::exception& e) {
    providerLog().warning(QStringLiteral("[AdProvider] Failed to load stats: ") + exceptionText(e));
  }
}

QCoro::Task<void> AdProviderManager::checkAvailability() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const QString name = adNetworkApiName(m_currentNetwork);
    providerLog().debug(QStringLiteral("[AdProvider] Checking availability for: ") + name);
    AdAvailability answer = co_await m_api.checkAvailability(name);
    alive.ensureAlive();
    m_stats = answer.stats;
    updateCooldownTimer();
    notify();
    if (answer.canWatch && !hasAdReady()) preloadAd();
  } catch (const std::exception& e) {
    providerLog().warning(QStringLiteral("[AdProvider] Failed to check availability: ") + exceptionText(e));
  }
}

void AdProviderManager::updateCooldownTimer() {
  using namespace std::chrono_literals;
  m_cooldownTimer.reset();
  m_cooldownRemaining = 0ms;
  if (!m_availableProviders) return;
  const AvailableProvidersResponse& a = *m_availableProviders;
  if (a.globalCooldownSeconds >= 1) {
    m_cooldownRemaining = std::chrono::seconds(a.globalCooldownSeconds);
    startCooldownTimer();
    return;
  }
  int counted = 0;
  for (const AvailableAdProvider& p : a.providers) {
    const auto n = adNetworkFromApiName(p.provider);
    if (!n || !isUsable(*n)) continue;
    if (p.available && p.remainingToday > 0) ++counted;
  }
  if (counted > 0) return;
  if (m_stats && m_stats->nextAvailableAt) {
    const qint64 ms = m_clock.now().msecsTo(*m_stats->nextAvailableAt);
    if (ms > 0) {
      m_cooldownRemaining = std::chrono::milliseconds(ms);
      startCooldownTimer();
    }
  }
}

void AdProviderManager::startCooldownTimer() {
  using namespace std::chrono_literals;
  m_cooldownTimer = m_clock.createTimer();
  connect(m_cooldownTimer.get(), &ClockTimer::timeout, this, [this] {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(m_cooldownRemaining);
    if (whole.count() >= 1) {
      m_cooldownRemaining = whole - 1s;
      notify();
      return;
    }
    m_cooldownTimer->stop();
    if (m_cooldownRefreshAttempts < kMaxCooldownRefreshes) {
      ++m_cooldownRefreshAttempts;
      checkAvailability();
    } else {
      m_cooldownRefreshAttempts = 0;
      setState(AdState::idle);
      notify();
    }
  });
  m_cooldownTimer->start(1s);
}

// ---- The watch flow ----

QCoro::Task<bool> AdProviderManager::watchAdForVPNTime() {
  using namespace std::chrono_literals;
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
  const auto landed = qScopeGuard([this, alive] {
    if (alive.alive()) m_watchInFlight = false;
  });
  m_lastAdAttemptMs = m_clock.monotonicMs();
  m_error.reset();
  setState(AdState::loading);
  notify();
  std::optional<QString> unexpected;
  try {
    co_await loadStats();
    alive.ensureAlive();

    const std::vector<AdNetwork> order = localOrder();
    std::optional<AdNetwork> chosen;
    for (const AdNetwork n : order) {
      if (AdNetworkAdapter* a = adapter(n); a && a->isReady()) {
        chosen = n;
        break;
      }
    }
    if (!chosen && m_availableProviders && m_availableProviders->canWatchAny) {
      for (const AdNetwork n : order) {
        if (!isUsable(n)) continue;
        const auto& list = m_availableProviders->providers;
        if (std::any_of(list.begin(), list.end(), [&](const AvailableAdProvider& p) {
              return p.provider == adNetworkApiName(n) && p.available;
            })) {
          chosen = n;
          break;
        }
      }
    }
    if (!chosen) {
      for (const AdNetwork n : order) {
        const auto it = m_networkAvailable.find(n);
        if (it != m_networkAvailable.end() && it->second) {
          chosen = n;
          break;
        }
      }
    }
    if (!chosen) {
      AdAvailability answer = co_await m_api.checkAvailability(adNetworkApiName(m_currentNetwork));
      alive.ensureAlive();
      if (!answer.canWatch) {
        m_stats = answer.stats;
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
      bool loaded = co_await loadOn(m_currentNetwork);
      alive.ensureAlive();
      for (const AdNetwork n : order) {
        if (loaded) break;
        if (n == m_currentNetwork || !isUsable(n)) continue;
        loaded = co_await loadOn(n);
        alive.ensureAlive();
        if (loaded) m_currentNetwork = n;
      }
      if (!loaded) {
        const bool failed = co_await failWatch(QStringLiteral("Could not load ad. Please try again."));
        co_return failed;
      }
    }
    std::optional<QString> sessionError;
    try {
      AdSession session = co_await m_api.startAdSession(adNetworkApiName(m_currentNetwork));
      alive.ensureAlive();
      m_currentSession = std::move(session);
    } catch (const std::exception& e) {
      alive.ensureAlive();
      sessionError = QStringLiteral("Could not start ad session: ") + afterLastColon(exceptionText(e));
    }
    if (sessionError) {
      const bool failed = co_await failWatch(*sessionError);
      co_return failed;
    }

    // Raised here, lowered only by the reconnect: a flow that finds the tunnel already paused
    // leaves the mark of the flow that paused it.
    const bool pausesNow = m_vpn && m_vpn->isConnected();
    m_vpnWasConnected = m_vpnWasConnected || pausesNow;
    if (pausesNow) {
      co_await m_vpn->pause();
      alive.ensureAlive();
      co_await m_clock.sleep(2s);
      alive.ensureAlive();
    }

    const bool shown = co_await showCurrentNetworkAd();
    alive.ensureAlive();
    if (shown) {
      setState(AdState::rewarded);
      m_error.reset();
      notify();
      co_return true;
    }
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

QCoro::Task<bool> AdProviderManager::failWatch(QString error) {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_error = std::move(error);
  setState(AdState::error);
  notify();
  co_await reconnectIfNeeded();
  alive.ensureAlive();
  co_return false;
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
      const bool verified = co_await verifyAndCreditReward();
      alive.ensureAlive();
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
  if (m_state == AdState::rewarded || m_state == AdState::verifying) co_return false;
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
  setState(AdState::error);
  notify();
  co_await reconnectIfNeeded();
  alive.ensureAlive();
  co_return false;
}

QCoro::Task<bool> AdProviderManager::verifyAndCreditReward() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const QString name = adNetworkApiName(m_currentNetwork);
  setState(AdState::verifying);
  notify();
  if (!m_currentSession) {
    m_error = QStringLiteral("Ad session not found. Please try again.");
    setState(AdState::error);
    notify();
    co_return false;
  }
  const AdSession session = *m_currentSession;
  try {
    std::optional<AdRewardResponse> answer = co_await m_smartService.smartVerify(session.id, session.token);
    alive.ensureAlive();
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
    m_smartService.queueVerification(session.id, session.token);
    m_error = QStringLiteral("Reward pending - will be credited when online");
    m_analytics.trackRewardQueued(session.id);
    providerLog().warning(QStringLiteral("[AdProvider] Verification failed: ") + exceptionText(e));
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
    m_cooldownRefreshAttempts = 0;
    m_analytics.trackRewardEarned(provider, 0, 0);
    co_await reconnectIfNeeded();
    alive.ensureAlive();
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
    m_cooldownRefreshAttempts = 0;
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
  if (m_balances && m_balances->hasCreditBalance()) co_await m_balances->reloadCreditBalance();
}

QCoro::Task<void> AdProviderManager::preloadNextAdAfterCompletion() {
  using namespace std::chrono_literals;
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_clock.sleep(200ms);
  alive.ensureAlive();
  co_await preloadAd();
  alive.ensureAlive();
  notify();
}

QCoro::Task<void> AdProviderManager::reconnectIfNeeded() {
  if (!m_vpnWasConnected || !m_vpn) co_return;
  m_vpnWasConnected = false;
  providerLog().debug(QStringLiteral("[AdProvider] Reconnecting the VPN to its server after the ad"));
  co_await m_vpn->resume();
}

// ---- Gamification ----

QCoro::Task<void> AdProviderManager::loadGamificationData() {
  if (m_isLoadingGamification) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLoadingGamification = true;
  notify();
  try {
    auto streakCall = m_api.getMyStreak();
    auto achievementsCall = m_api.getMyAchievements();
    auto bonusesCall = m_api.getMyBonuses();
    UserAdStreak streak = co_await std::move(streakCall);
    std::vector<AdAchievement> achievements = co_await std::move(achievementsCall);
    ActiveBonusesResponse bonuses = co_await std::move(bonusesCall);
    alive.ensureAlive();
    m_streak = streak;
    m_achievements = std::move(achievements);
    m_bonuses = bonuses;
    providerLog().debug(QStringLiteral("[AdProvider] Gamification data loaded: streak=%1, achievements=%2, bonuses=%3")
                            .arg(streak.currentStreak)
                            .arg(m_achievements.size())
                            .arg(bonuses.bonusCount));
  } catch (const std::exception& e) {
    alive.ensureAlive();
    providerLog().warning(QStringLiteral("[AdProvider] Failed to load gamification data: ") + exceptionText(e));
  }
  m_isLoadingGamification = false;
  notify();
}

QCoro::Task<void> AdProviderManager::onPendingVerificationSuccess() {
  if (m_balances) m_balances->refreshWallet();
  loadStats();
  loadGamificationData();
  co_return;
}

}  // namespace brelmx
