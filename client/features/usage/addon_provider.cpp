/*
 * Holds the last loaded allowances and add-ons and emits `changed` around each load, so that views
 * read the getters again. The loads are coroutines that resume after a network wait, so they take
 * a lifetime watch first and check it before they touch a member again. The destructor ends that
 * lifetime and sign-out renews it, which cuts off loads begun earlier. The status and device loads
 * share one helper and one error message.
 */
#include "features/usage/addon_provider.h"

#include "core/utils/clock.h"
#include "core/utils/console.h"

namespace brelmx {

AddonProvider::AddonProvider(RestApiClient& client, Clock& clock, QObject* parent)
    : QObject(parent), m_api(client, clock), m_clock(clock) {}

AddonProvider::~AddonProvider() { m_lifetime.end(); }

void AddonProvider::resetForSignOut() {
  m_lifetime.renew();
  m_bandwidthStatus.reset();
  m_deviceStats.reset();
  m_addons.clear();
  // A load cut off by the renewal never gets to lower its own flag, so both are lowered here.
  m_isLoadingBandwidth = m_isLoadingDevices = false;
  m_errorMessage.reset();
  notify();
}

// Unknown statistics do not count as a full allowance.
bool AddonProvider::isDeviceAtLimit() const { return m_deviceStats && m_deviceStats->availableSlots <= 0; }

std::vector<BandwidthAddon> AddonProvider::activeBandwidthAddons() const {
  std::vector<BandwidthAddon> active;
  const QDateTime now = m_clock.now();
  for (const BandwidthAddon& addon : m_addons) {
    // Checked against the clock at each call, so an add-on that expires after loading drops out
    // without a reload. One without an expiry date depends on its flag alone.
    if (addon.isActive && !addon.isExpired(now)) active.push_back(addon);
  }
  return active;
}

bool AddonProvider::isOverLimit() const {
  return m_bandwidthStatus && m_bandwidthStatus->remainingBytes <= 0 && !m_bandwidthStatus->isUnlimited;
}

// The bound is inclusive and has no upper end: 80 percent is near the limit, 79.9 is not, and 100
// still is.
bool AddonProvider::isNearLimit() const {
  return m_bandwidthStatus && m_bandwidthStatus->usagePercent >= 80 && !m_bandwidthStatus->isUnlimited;
}

// `record` and `loading` refer to members, so they may be written after the wait only once the
// watch has been checked. `call` is held by value to keep the task in this coroutine's frame; its
// request is already started when the body begins.
template <typename Record>
QCoro::Task<void> AddonProvider::loadRecord(std::optional<Record>& record, bool& loading, const char* failure,
                                            QCoro::Task<Record> call) {
  const Lifetime::Watch watch = m_lifetime.watch();
  loading = true;
  m_errorMessage.reset();
  notify();
  try {
    Record loaded = co_await std::move(call);
    watch.ensureAlive();
    record = std::move(loaded);
  } catch (const std::exception& e) {
    // A request can also fail after sign-out; without this check its message would show up for the
    // next account.
    watch.ensureAlive();
    printConsoleLine(QStringLiteral("Addon: %1 - %2").arg(QLatin1String(failure), QString::fromUtf8(e.what())));
    m_errorMessage = QString::fromLatin1(failure);
  }
  loading = false;
  notify();
}

QCoro::Task<void> AddonProvider::loadBandwidthStatus() {
  printConsoleLine(QStringLiteral("Addon: Loading bandwidth status..."));
  co_await loadRecord(m_bandwidthStatus, m_isLoadingBandwidth, kBandwidthFailure, m_api.getBandwidthStatus());
}

QCoro::Task<void> AddonProvider::loadDeviceStats() {
  printConsoleLine(QStringLiteral("Addon: Loading device stats..."));
  co_await loadRecord(m_deviceStats, m_isLoadingDevices, kDevicesFailure, m_api.getDeviceStats());
}

// A failure keeps the old list and is only logged; `errorMessage` stays as it was.
QCoro::Task<void> AddonProvider::loadBandwidthAddons() {
  const Lifetime::Watch watch = m_lifetime.watch();
  notify();
  try {
    std::vector<BandwidthAddon> loaded = co_await m_api.getBandwidthAddons();
    watch.ensureAlive();
    m_addons = std::move(loaded);
    printConsoleLine(QStringLiteral("Addon: Loaded %1 bandwidth addons").arg(m_addons.size()));
  } catch (const std::exception& e) {
    watch.ensureAlive();
    printConsoleLine(QStringLiteral("Addon: Failed to load addons - ") + QString::fromUtf8(e.what()));
  }
  notify();
}

QCoro::Task<void> AddonProvider::refresh() {
  // QCoro starts a task when it is called, so all three requests are under way before the first
  // await.
  QCoro::Task<void> status = loadBandwidthStatus();
  QCoro::Task<void> addons = loadBandwidthAddons();
  QCoro::Task<void> devices = loadDeviceStats();
  co_await std::move(status);
  co_await std::move(addons);
  co_await std::move(devices);
}

QCoro::Task<void> AddonProvider::initialize() {
  const Lifetime::Watch watch = m_lifetime.watch();
  // A failed load leaves its record empty, so the next call tries it again.
  if (!m_bandwidthStatus) {
    co_await loadBandwidthStatus();
    watch.ensureAlive();
  }
  if (!m_deviceStats) co_await loadDeviceStats();
}

void AddonProvider::clearError() {
  m_errorMessage.reset();
  notify();
}

}  // namespace brelmx
