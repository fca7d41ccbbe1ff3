#include "features/smart_dns/dns_provider.h"

#include <QCoroTask>
#include <algorithm>

#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& dnsProviderLog() {
  static const Logger logger(QStringLiteral("DnsProvider"));
  return logger;
}

template <typename Category>
auto servicesOf(const std::vector<Category>& categories) {
  std::vector<typename decltype(Category::services)::value_type> all;
  for (const Category& category : categories) all.insert(all.end(), category.services.begin(), category.services.end());
  return all;
}

}  // namespace

DnsProvider::DnsProvider(DnsRepository& repository, ChannelRegistry& channels, Clock& clock, QObject* parent)
    : QObject(parent), m_repository(repository), m_channels(channels), m_probe(clock) {
  m_dnsStates = DnsChannel::dnsStateStream(m_channels);
  connect(m_dnsStates.get(), &DnsStateStream::state, this, [this](bool enabled) {
    m_dnsVpnEnabled = enabled;
    notify();
  });
  readInitialDnsState();
}

DnsProvider::~DnsProvider() { m_lifetime.end(); }

void DnsProvider::resetForSignOut() {
  m_userRules.clear();
  m_whitelistedIps.clear();
  m_config.reset();
  m_stats.reset();
  m_errorMessage.reset();
  m_rulesState = m_whitelistState = DnsLoadingState::initial;
  notify();
}

void DnsProvider::dispose() { m_dnsStates.reset(); }

void DnsProvider::fail(const char* prefix, const std::exception& e, bool notifies) {
  m_errorMessage = QLatin1String(prefix) + QString::fromUtf8(e.what());
  dnsProviderLog().error(*m_errorMessage);
  if (notifies) notify();
}

std::vector<DnsService> DnsProvider::allStreamingServices() const { return servicesOf(m_streamingCategories); }

std::vector<DnsRegionalService> DnsProvider::allRegionalServices() const { return servicesOf(m_regionalCategories); }

std::vector<DnsService> DnsProvider::servicesForSelectedRegion() const {
  std::vector<DnsService> all = allStreamingServices();
  if (!m_selectedRegion) return all;
  std::erase_if(all, [this](const DnsService& s) { return !s.regions.contains(*m_selectedRegion); });
  return all;
}

std::vector<DnsService> DnsProvider::filteredStreamingServices() const {
  std::vector<DnsService> all = allStreamingServices();
  if (m_searchQuery.isEmpty()) return all;
  const QString query = m_searchQuery.toLower();
  std::erase_if(all, [&query](const DnsService& s) {
    return !s.name.toLower().contains(query) && !(s.description && s.description->toLower().contains(query));
  });
  return all;
}

std::vector<DnsWhitelistedIp> DnsProvider::activeWhitelistedIps() const {
  std::vector<DnsWhitelistedIp> active;
  for (const DnsWhitelistedIp& ip : m_whitelistedIps) {
    if (ip.active && !ip.isExpired()) active.push_back(ip);
  }
  return active;
}

QCoro::Task<void> DnsProvider::initialize() {
  QCoro::Task<void> streaming = loadStreamingServices();
  QCoro::Task<void> regional = loadRegionalServices();
  QCoro::Task<void> rules = loadUserRules();
  QCoro::Task<void> whitelist = loadWhitelistedIps();
  QCoro::Task<void> config = loadConfig();
  QCoro::Task<void> servers = loadRegionalServers();
  co_await std::move(streaming);
  co_await std::move(regional);
  co_await std::move(rules);
  co_await std::move(whitelist);
  co_await std::move(config);
  co_await std::move(servers);
}

template <typename List, typename Call>
QCoro::Task<void> DnsProvider::loadList(List& list, DnsLoadingState& state, bool clearsError, const char* prefix,
                                        Call call) {
  const Lifetime::Watch alive = m_lifetime.watch();
  state = DnsLoadingState::loading;
  if (clearsError) m_errorMessage.reset();
  notify();
  try {
    List loaded = co_await call();
    alive.ensureAlive();
    list = std::move(loaded);
    state = DnsLoadingState::loaded;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    state = DnsLoadingState::error;
    fail(prefix, e, false);
  }
  notify();
}

QCoro::Task<void> DnsProvider::loadStreamingServices() {
  return loadList(m_streamingCategories, m_streamingState, true, "Failed to load streaming services: ",
                  [this] { return m_repository.getStreamingServices(); });
}

QCoro::Task<void> DnsProvider::loadRegionalServices() {
  return loadList(m_regionalCategories, m_regionalState, true, "Failed to load Regional services: ",
                  [this] { return m_repository.getRegionalServices(); });
}

QCoro::Task<void> DnsProvider::loadUserRules() {
  return loadList(m_userRules, m_rulesState, false, "Failed to load user rules: ",
                  [this] { return m_repository.getUserRules(); });
}

QCoro::Task<void> DnsProvider::loadWhitelistedIps() {
  return loadList(m_whitelistedIps, m_whitelistState, false, "Failed to load whitelisted IPs: ",
                  [this] { return m_repository.getWhitelistedIps(); });
}

QCoro::Task<void> DnsProvider::loadConfig() {
  const Lifetime::Watch alive = m_lifetime.watch();
  notify();
  try {
    DnsConfig config = co_await m_repository.getConfig();
    alive.ensureAlive();
    m_config = std::move(config);
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail("Failed to load DNS config: ", e, false);
  }
  notify();
}

QCoro::Task<void> DnsProvider::loadStats() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    DnsUserStats stats = co_await m_repository.getUserStats();
    alive.ensureAlive();
    m_stats = std::move(stats);
    notify();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail("Failed to load DNS stats: ", e, false);
  }
}

QCoro::Task<void> DnsProvider::loadRegionalServers() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    std::vector<DnsRegionalServer> servers = co_await m_repository.getRegionalServers();
    alive.ensureAlive();
    m_regionalServers = std::move(servers);
    notify();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail("Failed to load regional servers: ", e, false);
    co_return;
  }
  measureLatencies();
}

QCoro::Task<void> DnsProvider::measureLatencies() {
  if (m_regionalServers.empty()) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  const std::vector<DnsRegionalServer> taken = m_regionalServers;
  // Every probe starts now; the waits below only collect them.
  std::vector<QCoro::Task<DnsLatencyProbe::Result>> probes;
  for (const DnsRegionalServer& server : taken) {
    // The IPv6 address is never probed; a server without IPv4 has no latency.
    if (server.ipv4 && !server.ipv4->isEmpty()) {
      probes.push_back(m_probe.probe(*server.ipv4));
    } else {
      probes.push_back(DnsLatencyProbe::unmeasured());
    }
  }
  std::vector<DnsRegionalServer> measured;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const DnsLatencyProbe::Result result = co_await std::move(probes[i]);
    if (!result.latencyMs && !result.error.isEmpty()) {
      dnsProviderLog().debug(QStringLiteral("Latency of %1: %2").arg(taken[i].ipv4.value_or(QString()), result.error));
    }
    measured.push_back(taken[i].withLatency(result.latencyMs));
  }
  alive.ensureAlive();
  m_regionalServers = std::move(measured);
  notify();
}

void DnsProvider::searchServices(const QString& query) {
  m_searchQuery = query;
  notify();
}

void DnsProvider::setSelectedRegion(std::optional<QString> region) {
  m_selectedRegion = std::move(region);
  notify();
}

bool DnsProvider::isServiceEnabled(const QString& serviceId, DnsServiceType serviceType) const {
  for (const DnsUserRule& rule : m_userRules) {
    if (rule.serviceId == serviceId && rule.serviceType == serviceType) return rule.enabled;
  }
  return DnsUserRule::defaultFor(serviceId, serviceType).enabled;
}

std::optional<DnsUserRule> DnsProvider::getRuleForService(const QString& serviceId) const {
  for (const DnsUserRule& rule : m_userRules) {
    if (rule.serviceId == serviceId && rule.serviceType == DnsServiceType::streaming) return rule;
  }
  return std::nullopt;
}

QCoro::Task<DnsActionResult> DnsProvider::setServiceEnabled(QString serviceId, DnsServiceType serviceType, bool enabled,
                                                            std::optional<QString> preferredRegion) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    DnsUserRule rule = co_await m_repository.setServiceRule(serviceId, serviceType, enabled, preferredRegion);
    alive.ensureAlive();
    const auto same = std::find_if(m_userRules.begin(), m_userRules.end(), [&](const DnsUserRule& r) {
      return r.serviceId == serviceId && r.serviceType == serviceType;
    });
    if (same != m_userRules.end()) {
      *same = std::move(rule);
    } else {
      m_userRules.push_back(std::move(rule));
    }
    notify();
    co_return DnsActionResult::succeeded();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail("Failed to update service rule: ", e);
  }
  co_return DnsActionResult::failure(*m_errorMessage);
}

QCoro::Task<DnsActionResult> DnsProvider::switchAll(DnsServiceType serviceType, bool enable) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    if (enable) {
      co_await m_repository.enableAllServices(serviceType);
    } else {
      co_await m_repository.disableAllServices(serviceType);
    }
    alive.ensureAlive();
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail(enable ? "Failed to enable all services: " : "Failed to disable all services: ", e);
    co_return DnsActionResult::failure(*m_errorMessage);
  }
  co_await loadUserRules();
  co_return DnsActionResult::succeeded();
}

QCoro::Task<DnsActionResult> DnsProvider::enableAllServices(DnsServiceType serviceType) {
  return switchAll(serviceType, true);
}

QCoro::Task<DnsActionResult> DnsProvider::disableAllServices(DnsServiceType serviceType) {
  return switchAll(serviceType, false);
}

QCoro::Task<std::optional<DnsWhitelistedIp>> DnsProvider::addEntry(const char* prefix,
                                                                   QCoro::Task<DnsWhitelistedIp> call) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    DnsWhitelistedIp entry = co_await std::move(call);
    alive.ensureAlive();
    m_whitelistedIps.push_back(entry);
    notify();
    co_return entry;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail(prefix, e);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<DnsWhitelistedIp>> DnsProvider::whitelistIp(QString ipAddress, std::optional<QString> label,
                                                                      QString deviceType) {
  return addEntry("Failed to whitelist IP: ",
                  m_repository.whitelistIp(std::move(ipAddress), std::move(label), std::move(deviceType)));
}

QCoro::Task<std::optional<DnsWhitelistedIp>> DnsProvider::whitelistCurrentIp(std::optional<QString> deviceType,
                                                                             std::optional<QString> label) {
  return addEntry("Failed to whitelist current IP: ",
                  m_repository.whitelistCurrentIp(std::move(deviceType), std::move(label)));
}

QCoro::Task<bool> DnsProvider::updateWhitelistedIp(qint64 id, bool active) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    DnsWhitelistedIp updated = co_await m_repository.updateWhitelistedIp(id, active);
    alive.ensureAlive();
    const auto same = std::find_if(m_whitelistedIps.begin(), m_whitelistedIps.end(),
                                   [id](const DnsWhitelistedIp& ip) { return ip.id == id; });
    if (same != m_whitelistedIps.end()) *same = std::move(updated);
    notify();
    co_return true;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail("Failed to update whitelisted IP: ", e);
  }
  co_return false;
}

QCoro::Task<bool> DnsProvider::removeWhitelistedIp(qint64 id) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    co_await m_repository.removeWhitelistedIp(id);
    alive.ensureAlive();
    std::erase_if(m_whitelistedIps, [id](const DnsWhitelistedIp& ip) { return ip.id == id; });
    notify();
    co_return true;
  } catch (const std::exception& e) {
    alive.ensureAlive();
    fail("Failed to remove whitelisted IP: ", e);
  }
  co_return false;
}

QCoro::Task<void> DnsProvider::readInitialDnsState() {
  const Lifetime::Watch alive = m_lifetime.watch();
  // isDnsEnabled answers false for any failure, so nothing is left to warn about here.
  const bool enabled = co_await DnsChannel::isDnsEnabled(m_channels);
  if (!alive.alive()) co_return;
  m_dnsVpnEnabled = enabled;
  notify();
}

QCoro::Task<bool> DnsProvider::disableDnsVpn() {
  if (!m_dnsVpnEnabled) co_return false;
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const bool off = co_await DnsChannel::disableDns(m_channels);
    if (!alive.alive()) co_return off;
    if (off) m_dnsVpnEnabled = false;
    notify();
    co_return off;
  } catch (const std::exception& e) {
    dnsProviderLog().error(QString::fromUtf8(e.what()));
  }
  co_return false;
}

QCoro::Task<DnsActionResult> DnsProvider::enableDnsVpn() {
  co_return DnsActionResult::failure(QString::fromLatin1(kEnableDnsVpnRefusal));
}

QCoro::Task<DnsActionResult> DnsProvider::toggleDnsVpn() {
  if (!m_dnsVpnEnabled) {
    DnsActionResult refused = co_await enableDnsVpn();
    co_return refused;
  }
  const bool off = co_await disableDnsVpn();
  if (off) co_return DnsActionResult::succeeded();
  co_return DnsActionResult::failure(QString::fromLatin1(kToggleDisableFailure));
}

}  // namespace brelmx
