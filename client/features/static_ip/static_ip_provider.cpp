/*
 * Holds the last loaded dashboard together with the loading, error and processing state, and
 * announces changes through one signal. Reads go through loadDashboard; the changes go through
 * mutate, which awaits the repository call, reloads after a success and turns an exception into a
 * failed result. Operations take a lifetime watch before they suspend and check it on resuming, so
 * that an answer from before a sign-out cannot write into the new state.
 */
#include "features/static_ip/static_ip_provider.h"

#include <algorithm>

#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& staticIpProviderLog() {
  static const Logger logger(QStringLiteral("StaticIPProvider"));
  return logger;
}

template <typename Result>
bool resultSucceeded(const Result& result) {
  return result.success;
}
// Takes a reference to fit the function pointer that mutate expects for a bool result.
bool boolSucceeded(const bool& result) { return result; }

template <typename Result>
Result failedResult(const QString& message) {
  Result result;
  result.success = false;
  result.message = message;
  return result;
}
// A bool has no room for the message; mutate has already stored it in m_error.
bool failedBool(const QString&) { return false; }

}  // namespace

StaticIpProvider::StaticIpProvider(StaticIpRepository& repository, QObject* parent)
    : QObject(parent), m_repository(repository) {}

// The destructor body runs before the members are destroyed, so the watches of suspended
// operations end while the state still exists.
StaticIpProvider::~StaticIpProvider() { m_lifetime.end(); }

void StaticIpProvider::resetForSignOut() {
  // Comes first, so that operations begun for the old account lose their watch before the state is
  // cleared.
  m_lifetime.renew();
  m_loadingState = StaticIpLoadingState::initial;
  m_dashboard.reset();
  m_error.reset();
  // Needed here because a change dropped by the renewed lifetime does not get to clear the flag
  // itself.
  m_isProcessing = false;
  notify();
}

// Returns a copy, so a caller can keep the list while a reload replaces the dashboard.
std::vector<StaticIpAllocation> StaticIpProvider::allocations() const {
  return m_dashboard ? m_dashboard->allocations : std::vector<StaticIpAllocation>{};
}

std::vector<RegionAvailability> StaticIpProvider::availableRegions() const {
  return m_dashboard ? m_dashboard->availableRegions : std::vector<RegionAvailability>{};
}

std::optional<RegionAvailability> StaticIpProvider::getRegionInfo(const QString& region) const {
  if (!m_dashboard) return std::nullopt;
  const auto& regions = m_dashboard->availableRegions;
  const auto it = std::find_if(regions.begin(), regions.end(), [&](const auto& r) { return r.region == region; });
  return it == regions.end() ? std::nullopt : std::optional(*it);
}

std::optional<StaticIpAllocation> StaticIpProvider::getAllocationById(qint64 id) const {
  if (!m_dashboard) return std::nullopt;
  const auto& all = m_dashboard->allocations;
  const auto it = std::find_if(all.begin(), all.end(), [&](const auto& a) { return a.id == id; });
  return it == all.end() ? std::nullopt : std::optional(*it);
}

QCoro::Task<void> StaticIpProvider::loadDashboard() {
  const Lifetime::Watch watch = m_lifetime.watch();
  // The old dashboard stays in place during the load and after a failure; just the state and the
  // error change.
  m_loadingState = StaticIpLoadingState::loading;
  m_error.reset();
  notify();
  try {
    StaticIpDashboard dashboard = co_await m_repository.getDashboard();
    // Checked before the first write, so a late answer does not overwrite a state that was reset
    // meanwhile.
    watch.ensureAlive();
    m_dashboard = std::move(dashboard);
    m_loadingState = StaticIpLoadingState::loaded;
    staticIpProviderLog().debug(
        QStringLiteral("Static IP dashboard loaded: %1 allocations").arg(m_dashboard->allocations.size()));
  } catch (const std::exception& e) {
    // Checked again, because the failure may belong to an operation that has outlived its account
    // or this object.
    watch.ensureAlive();
    m_loadingState = StaticIpLoadingState::error;
    m_error = QString::fromUtf8(e.what());
    staticIpProviderLog().error(QStringLiteral("Failed to load Static IP dashboard: ") + *m_error);
  }
  notify();
}

// The shared path of the changes. `succeeded` reads success out of a result, and `failed` builds
// the result to return when the call throws, so one body serves both bool and record results.
template <typename Result>
QCoro::Task<Result> StaticIpProvider::mutate(QCoro::Task<Result> call, bool (*succeeded)(const Result&),
                                             Result (*failed)(const QString&)) {
  const Lifetime::Watch watch = m_lifetime.watch();
  // QCoro tasks start when created, so the request may already be under way when the flag is
  // raised.
  m_isProcessing = true;
  notify();
  std::optional<QString> failure;
  Result result{};
  try {
    result = co_await std::move(call);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  // Stands ahead of both outcomes, so neither a failure nor a result touches the state once the
  // watch has ended.
  watch.ensureAlive();
  if (failure) {
    m_isProcessing = false;
    m_error = failure;
    staticIpProviderLog().error(QStringLiteral("Static IP change failed: ") + *failure);
    notify();
    co_return failed(*failure);
  }
  // A result that reports no success skips the reload. After a success the processing flag stays
  // up until the reload ends; if that reload fails, its error is stored by loadDashboard and the
  // change still returns its successful result.
  if (succeeded(result)) {
    co_await loadDashboard();
    // The reload suspends too, so the watch has to be checked a second time before the flag is
    // written.
    watch.ensureAlive();
  }
  m_isProcessing = false;
  notify();
  co_return result;
}

QCoro::Task<AllocationResult> StaticIpProvider::allocateStaticIp(QString region) {
  return mutate<AllocationResult>(m_repository.allocateStaticIp(std::move(region)), resultSucceeded<AllocationResult>,
                                  failedResult<AllocationResult>);
}

QCoro::Task<bool> StaticIpProvider::releaseStaticIp(qint64 allocationId) {
  return mutate<bool>(m_repository.releaseStaticIp(allocationId), boolSucceeded, failedBool);
}

QCoro::Task<PortForwardResult> StaticIpProvider::createPortForward(qint64 allocationId,
                                                                   std::optional<QString> description, int externalPort,
                                                                   int internalPort, PortForwardProtocol protocol) {
  return mutate<PortForwardResult>(
      m_repository.createPortForward(allocationId, std::move(description), externalPort, internalPort, protocol),
      resultSucceeded<PortForwardResult>, failedResult<PortForwardResult>);
}

QCoro::Task<bool> StaticIpProvider::togglePortForward(qint64 allocationId, bool enabled, qint64 ruleId) {
  // Awaited here rather than returned directly, because the record has to be reduced to its
  // success value; its message is not passed on.
  const PortForwardResult result = co_await mutate<PortForwardResult>(
      m_repository.togglePortForward(allocationId, enabled, ruleId), resultSucceeded<PortForwardResult>,
      failedResult<PortForwardResult>);
  co_return result.success;
}

QCoro::Task<bool> StaticIpProvider::deletePortForward(qint64 allocationId, qint64 ruleId) {
  return mutate<bool>(m_repository.deletePortForward(allocationId, ruleId), boolSucceeded, failedBool);
}

}  // namespace brelmx
