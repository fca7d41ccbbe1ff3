#include "core/network/failover_service.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "core/config/environment_config.h"
#include "core/network/doh_service.h"
#include "core/network/domain_probe.h"
#include "core/network/http_domain_probe.h"
#include "core/services/preferences_store.h"

namespace brelmx {

namespace {

const QString kManualRegionKey = QStringLiteral("manual_region_override");
const QString kDetectedRegionKey = QStringLiteral("detected_user_region");
const QString kLastWorkingKey = QStringLiteral("last_working_domain");
const QString kDevelopmentDomain = QStringLiteral("localhost:8080");

constexpr auto kRaceLimit = std::chrono::seconds(5);
constexpr auto kSlowTestLimit = std::chrono::seconds(15);
constexpr auto kHealthTestLimit = std::chrono::seconds(3);
constexpr int kSlowTestCount = 3;

bool containsAny(const QString& text, std::initializer_list<const char*> parts) {
  for (const char* part : parts) {
    if (text.contains(QLatin1String(part))) return true;
  }
  return false;
}

QString systemLocaleName() { return QLocale::system().name().toLower(); }

QString systemTimeZoneId() {
  const QByteArray id = QTimeZone::systemTimeZoneId();
  if (!id.isEmpty()) return QString::fromUtf8(id);
  return QDateTime::currentDateTime().timeZoneAbbreviation();
}

}  // namespace

struct FailoverService::Run {
  SharedCompletion done;
  QString result;
};

FailoverService::FailoverService(DomainProbe& probe, PreferencesStore& prefs, Options options, Clock& clock,
                                 QObject* parent)
    : ApiDomainFailover(parent), m_probe(probe), m_prefs(prefs), m_options(std::move(options)), m_clock(clock) {
  if (!m_options.localeName) m_options.localeName = systemLocaleName;
  if (!m_options.timeZoneId) m_options.timeZoneId = systemTimeZoneId;
  m_currentDomain = m_options.hosts.master.value(0);
}

FailoverService::~FailoverService() = default;

std::unique_ptr<FailoverService> FailoverService::createForBuild(Clock& clock) {
  auto probe = std::make_unique<HttpDomainProbe>(DohService::instance(), 443, clock);
  Options options;
  options.development = EnvironmentConfig::isDevelopment();
  auto service = std::make_unique<FailoverService>(*probe, PreferencesStore::instance(), std::move(options), clock);
  service->m_ownedProbe = std::move(probe);
  return service;
}

QString FailoverService::currentBaseUrl() const {
  return (m_currentDomain.startsWith(QLatin1String("localhost")) ? QStringLiteral("http://")
                                                                   : QStringLiteral("https://")) +
         m_currentDomain;
}

std::optional<QString> FailoverService::readPref(const QString& key) const {
  try {
    return m_prefs.getString(key);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not read %1: %2").arg(key, QString::fromUtf8(e.what())));
    return std::nullopt;
  }
}

std::optional<UserRegion> FailoverService::regionPref(const QString& key) const {
  const std::optional<QString> name = readPref(key);
  return name ? userRegionFromName(*name) : std::nullopt;
}

UserRegion FailoverService::regionFor(const QString& locale, const QString& zone) {
  if (containsAny(locale, {"fa", "ir", "persian"}) || containsAny(zone, {"Tehran", "Iran"})) return UserRegion::iran;
  if (locale.contains(QLatin1String("ru")) || containsAny(zone, {"Moscow", "Russia"})) return UserRegion::russia;
  if ((locale.contains(QLatin1String("zh")) && containsAny(locale, {"cn", "hans"})) ||
      containsAny(zone, {"Shanghai", "Beijing", "Urumqi", "Chongqing", "Chungking", "Harbin", "Kashgar", "China"}) ||
      zone == QLatin1String("PRC")) {
    return UserRegion::china;
  }
  if (containsAny(locale, {"ja", "ko", "zh_tw", "zh-tw", "zh_hk", "zh-hk"}) ||
      containsAny(zone, {"Tokyo", "Seoul", "Hong_Kong", "Hongkong", "Singapore", "Taipei"})) {
    return UserRegion::eastAsia;
  }
  return UserRegion::other;
}

QCoro::Task<UserRegion> FailoverService::detectUserRegion() {
  try {
    const auto manual = regionPref(kManualRegionKey);
    if (manual && *manual != UserRegion::other) co_return *manual;
    const auto detected = regionPref(kDetectedRegionKey);
    if (detected && *detected != UserRegion::other) co_return *detected;
    const UserRegion region = regionFor(m_options.localeName().toLower(), m_options.timeZoneId());
    if (region != UserRegion::other) m_prefs.setString(kDetectedRegionKey, userRegionName(region));
    co_return region;
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Region detection failed: %1").arg(QString::fromUtf8(e.what())));
    co_return UserRegion::other;
  }
}

void FailoverService::loadLastWorkingDomain() {
  const std::optional<QString> last = readPref(kLastWorkingKey);
  if (last && m_options.hosts.master.contains(*last)) setCurrent(*last);
}

void FailoverService::setCurrent(const QString& host) {
  m_currentDomain = host;
  m_currentDomainIndex = std::max<qsizetype>(0, m_options.hosts.master.indexOf(host));
}

void FailoverService::saveWorkingDomain(const QString& host) {
  try {
    m_prefs.setString(kLastWorkingKey, host);
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not save the working domain: %1").arg(QString::fromUtf8(e.what())));
  }
}

QStringList FailoverService::prioritizedDomains() const {
  const FailoverHosts& hosts = m_options.hosts;
  QStringList order;
  if (!m_currentDomain.isEmpty() && hosts.master.contains(m_currentDomain)) order << m_currentDomain;
  for (const QString& host : hosts.regionHosts(m_userRegion)) {
    if (!order.contains(host)) order << host;
  }
  for (const QString& host : hosts.master) {
    if (!order.contains(host) && !hosts.isRestricted(host)) order << host;
  }
  return order;
}

QCoro::Task<QString> FailoverService::initialize() {
  if (m_options.development) {
    setCurrent(kDevelopmentDomain);
    m_isInitialized = true;
    QString current = m_currentDomain;  // QCoro moves from an lvalue given to co_return
    co_return current;
  }
  if (auto running = m_initCompletion) {
    co_await running->done.wait();
    QString result = running->result;
    co_return result;
  }
  if (m_isInitialized) {
    QString current = m_currentDomain;
    co_return current;
  }
  auto run = std::make_shared<Run>();
  m_initCompletion = run;
  co_return co_await runFailover(run);
}

QCoro::Task<QString> FailoverService::runFailover(std::shared_ptr<Run> run) {
  try {
    m_userRegion = co_await detectUserRegion();
    loadLastWorkingDomain();
    const QStringList candidates = prioritizedDomains();
    m_log.info(QStringLiteral("Failover for region %1: %2").arg(regionName(), candidates.join(u',')));

    std::optional<QString> winner = co_await raceAllDomains(candidates);
    for (qsizetype i = 0; !winner && i < std::min<qsizetype>(kSlowTestCount, candidates.size()); ++i) {
      const bool answered = co_await testDomain(candidates[i], kSlowTestLimit);
      if (answered) winner = candidates[i];
    }
    if (winner) {
      setCurrent(*winner);
      m_lastSuccessfulCheck = m_clock.now();
      saveWorkingDomain(*winner);
      m_log.info(QStringLiteral("Working domain: %1").arg(*winner));
    } else {
      const QStringList regional = m_options.hosts.regionHosts(m_userRegion);
      QString fallback = m_options.hosts.master.value(0);
      for (const QString& host : regional) {
        if (m_options.hosts.master.contains(host)) {
          fallback = host;
          break;
        }
      }
      setCurrent(fallback);
      m_lastSuccessfulCheck = m_clock.now();
      m_log.warning(QStringLiteral("No host answered; region fallback %1").arg(fallback));
    }
    m_isInitialized = true;
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Failover failed: %1").arg(QString::fromUtf8(e.what())));
    setCurrent(prioritizedDomains().value(0, m_options.hosts.master.value(0)));
    m_isInitialized = true;
  }
  run->result = m_currentDomain;
  run->done.complete();
  if (m_initCompletion == run) m_initCompletion.reset();
  QString result = run->result;
  co_return result;
}

QCoro::Task<std::optional<QString>> FailoverService::raceAllDomains(QStringList candidates) {
  struct Race {
    SharedCompletion done;
    std::optional<QString> winner;
    qsizetype failures = 0;
    qsizetype total = 0;
  };
  ++m_raceCount;
  auto race = std::make_shared<Race>();
  race->total = candidates.size();
  if (race->total == 0) co_return std::nullopt;
  std::unique_ptr<ClockTimer> limit = m_clock.createTimer();
  limit->setSingleShot(true);
  connect(limit.get(), &ClockTimer::timeout, &race->done, [race] { race->done.complete(); });
  limit->start(kRaceLimit);
  for (const QString& host : candidates) {
    [](DomainProbe* probe, QString h, std::shared_ptr<Race> r) -> QCoro::Task<void> {
      const bool ok = co_await probe->quickTest(h);
      if (r->done.isDone()) co_return;
      if (ok) {
        r->winner = h;
        r->done.complete();
      } else if (++r->failures == r->total) {
        r->done.complete();
      }
    }(&m_probe, host, race);
  }
  co_await race->done.wait();
  co_return race->winner;
}

QCoro::Task<bool> FailoverService::testDomain(QString host, std::chrono::milliseconds timeout) {
  std::optional<QString> address;
  const bool resolvable = co_await m_probe.canResolveDns(host);
  if (!resolvable) {
    const auto fallbacks = m_options.hosts.fallbackAddresses.value(host);
    const std::optional<QString> fallback = fallbacks.isEmpty() ? std::nullopt : std::optional<QString>(fallbacks.front());
    address = co_await m_probe.resolveWithDoh(host, fallback);
    if (!address) co_return false;
  }
  const bool ok = co_await m_probe.testEndpoint(host, timeout, address);
  if (ok && address) m_resolvedHosts.insert(host, *address);
  co_return ok;
}

QCoro::Task<void> FailoverService::markDomainAsWorking(const QString& host) {
  const QString domain = host;  // the caller's text may change while this waits
  if (m_options.hosts.master.contains(domain) && domain != m_currentDomain) {
    setCurrent(domain);
    m_lastSuccessfulCheck = m_clock.now();
    saveWorkingDomain(domain);
    emit workingDomainFound(domain);
  } else if (domain == m_currentDomain) {
    m_lastSuccessfulCheck = m_clock.now();
    emit workingDomainFound(domain);
  } else if (m_lastSuccessfulCheck) {
    emit workingDomainFound(domain);
  }
  co_return;
}

QCoro::Task<std::optional<QString>> FailoverService::loadCachedInitialDomain() {
  try {
    const auto manual = regionPref(kManualRegionKey);
    if (manual && *manual != UserRegion::other) {
      m_userRegion = *manual;
      co_return m_options.hosts.regionHosts(*manual).value(0);
    }
    const std::optional<QString> last = readPref(kLastWorkingKey);
    if (last && m_options.hosts.master.contains(*last)) co_return last;
    const std::optional<QString> detected = readPref(kDetectedRegionKey);
    if (detected && !detected->isEmpty()) {
      m_userRegion = userRegionFromName(*detected).value_or(UserRegion::other);
      co_return m_options.hosts.regionHosts(m_userRegion).value(0);
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Cached domain unavailable: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return std::nullopt;
}

QCoro::Task<void> FailoverService::triggerReinitialize() {
  m_isInitialized = false;
  emit reinitializeRequested();
  co_await initialize();
}

void FailoverService::startBackgroundHealthCheck() {
  m_healthCheckTimer = m_clock.createTimer();
  connect(m_healthCheckTimer.get(), &ClockTimer::timeout, this, [this] { healthTick(); });
  m_healthCheckTimer->start(kHealthInterval);
}

QCoro::Task<void> FailoverService::healthTick() {
  if (m_healthTickRunning) co_return;
  if (m_lastSuccessfulCheck && m_lastSuccessfulCheck->msecsTo(m_clock.now()) < std::chrono::milliseconds(kHealthInterval).count()) {
    co_return;
  }
  m_healthTickRunning = true;
  const bool healthy = co_await testDomain(m_currentDomain, kHealthTestLimit);
  if (healthy) {
    m_lastSuccessfulCheck = m_clock.now();
  } else {
    m_log.warning(QStringLiteral("Health check failed for %1").arg(m_currentDomain));
    co_await triggerReinitialize();
  }
  m_healthTickRunning = false;
}

QCoro::Task<void> FailoverService::setManualRegionOverride(std::optional<UserRegion> region) {
  try {
    if (!region || *region == UserRegion::other) {
      m_prefs.remove(kManualRegionKey);
    } else {
      m_prefs.setString(kManualRegionKey, userRegionName(*region));
      m_userRegion = *region;
    }
  } catch (const std::exception& e) {
    m_log.warning(QStringLiteral("Could not store the region override: %1").arg(QString::fromUtf8(e.what())));
  }
  m_isInitialized = false;
  m_initCompletion.reset();
  emit reinitializeRequested();
  co_return;
}

QCoro::Task<std::optional<UserRegion>> FailoverService::getManualRegionOverride() {
  const auto region = regionPref(kManualRegionKey);
  if (!region || *region == UserRegion::other) co_return std::nullopt;
  co_return region;
}

}  // namespace brelmx
