/*
 * Loads the account's devices, connections, usage, bandwidth and referral data over REST and keeps
 * the last good answers for the views, which hear of changes through notify. Each load takes a
 * watch on m_lifetime and a generation number, suspends on its request, checks the watch before it
 * touches a member, and stores the answer only if no newer load of the same kind has begun.
 * Sign-out renews the lifetime, which cuts off the loads still under way. Failures are caught here
 * and end up in the log, in m_error or in both.
 */
#include "features/profile/profile_provider.h"

#include <algorithm>

#include "core/error/authentication_exception.h"
#include "core/error/authorization_exception.h"
#include "core/error/not_found_exception.h"
#include "core/error/server_exception.h"
#include "core/services/client_metadata_service.h"
#include "core/utils/logger.h"

namespace brelmx {

namespace {

const Logger& log() {
  static const Logger logger(QStringLiteral("ProfileProvider"));
  return logger;
}

void logFailure(const char* prefix, const std::exception& e) {
  log().debug(QLatin1String(prefix) + QString::fromUtf8(e.what()));
}

// Keeps the order of the answer. If reading one element throws, the whole list fails, so callers
// that assign the result afterwards keep their old list rather than a partial one.
template <typename Record, typename Read>
std::vector<Record> readList(const UsersApi::Json& list, Read read) {
  std::vector<Record> records;
  for (const auto& element : list) records.push_back(read(element));
  return records;
}

// The specific types are tested before ApiException, because a test of a base type would also
// catch everything derived from it. An exception that matches none of the tests is shown with its
// own text.
QString deleteAccountFailureText(const std::exception& e) {
  // The REST client raises one type per status it tells apart; only a 500 is the backend's own
  // error, a gateway's 502 or 503 reads like any other failed request.
  if (dynamic_cast<const AuthenticationException*>(&e)) return QStringLiteral("Session expired. Please log in again.");
  if (dynamic_cast<const AuthorizationException*>(&e)) {
    return QStringLiteral("You do not have permission to delete this account.");
  }
  if (dynamic_cast<const NotFoundException*>(&e)) return QStringLiteral("Account not found.");
  if (const auto* server = dynamic_cast<const ServerException*>(&e); server && server->status() == 500) {
    return QStringLiteral("Server error. Please try again later.");
  }
  if (dynamic_cast<const ApiException*>(&e)) {
    return QStringLiteral("Failed to delete account. Please check your connection.");
  }
  return QString::fromUtf8(e.what());
}

}  // namespace

ProfileProvider::ProfileProvider(RestApiClient& client, Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_api(client) {}

// Ended before the members go, so that a load resumed later finds its watch over and stays away
// from them.
ProfileProvider::~ProfileProvider() { m_lifetime.end(); }

void ProfileProvider::resetForSignOut() {
  // Comes first: loads started for the old account hold watches on the old lifetime, so their
  // answers can no longer fill the fields cleared below.
  m_lifetime.renew();
  m_devices.clear();
  m_activeConnections.clear();
  m_provisionedDevices.clear();
  m_deviceStats.reset();
  m_vpnUsageStats.reset();
  m_referralInfo.reset();
  m_bandwidthStatus.reset();
  m_error.reset();
  for (Loads* loads : {&m_deviceLoads, &m_connectionLoads, &m_provisionedLoads, &m_deviceStatsLoads, &m_referralLoads,
                       &m_bandwidthLoads, &m_usageLoads}) {
    // The loads cut off above never reach their own decrement, so the counts are set back by hand.
    // With two device loads under way, running would otherwise stay at 2 for good. The newest
    // numbers are left alone and simply go on rising.
    loads->running = 0;
  }
  notify();
}

int ProfileProvider::activeDeviceCount() const {
  return int(std::count_if(m_devices.begin(), m_devices.end(), [](const UserDevice& d) { return d.isActive; }));
}

// All seven loads are started before the first await, and QCoro tasks run as soon as they are
// created, so the requests overlap. Awaiting each one inside its own call would send them one
// after another.
QCoro::Task<void> ProfileProvider::refresh() {
  QCoro::Task<void> devices = loadDevices();
  QCoro::Task<void> connections = loadActiveConnections();
  QCoro::Task<void> provisioned = loadProvisionedDevices();
  QCoro::Task<void> deviceStats = loadDeviceStats();
  QCoro::Task<void> referral = loadReferralInfo();
  QCoro::Task<void> bandwidth = loadBandwidthStatus();
  QCoro::Task<void> usage = loadVpnUsageStats();
  co_await std::move(devices);
  co_await std::move(connections);
  co_await std::move(provisioned);
  co_await std::move(deviceStats);
  co_await std::move(referral);
  co_await std::move(bandwidth);
  co_await std::move(usage);
}

// The two counters do different work: running says whether a load is under way, newest which one
// may store its answer. If loads 1 and 2 overlap and 1 answers last, 1 differs from newest, which
// is 2, so its list is dropped, yet it still takes running down from 1 to 0.
QCoro::Task<void> ProfileProvider::loadDevices() {
  const auto watch = m_lifetime.watch();
  const quint64 generation = ++m_deviceLoads.newest;
  ++m_deviceLoads.running;
  m_error.reset();
  notify();
  try {
    const UsersApi::Json list = co_await m_api.getDevices();
    watch.ensureAlive();
    const ClientMetadataInput metadata = co_await ClientMetadataService::collect();
    // Collecting the metadata is a second suspension, so the provider may have gone or the user
    // signed out in the meantime; the first check no longer counts.
    watch.ensureAlive();
    const auto ours = [&metadata](const UserDevice& device) {
      // A missing or empty id of our own matches nothing; otherwise a record with an empty device
      // id would be marked as the current device.
      return metadata.deviceId && !metadata.deviceId->isEmpty() && device.deviceId == metadata.deviceId;
    };
    std::vector<UserDevice> devices = readList<UserDevice>(list, [&ours](const UsersApi::Json& element) {
      const UserDevice device = UserDevice::fromJson(element);
      return ours(device) ? device.withCurrent(true) : device;
    });
    if (generation == m_deviceLoads.newest) m_devices = std::move(devices);
  } catch (const std::exception& e) {
    // A request that failed after the provider went touches nothing of it (its error, its log).
    watch.ensureAlive();
    logFailure("Failed to load devices: ", e);
    // A late failure of an older load must not put an error over the result of a newer one.
    if (generation == m_deviceLoads.newest) m_error = QString::fromLatin1(kLoadDevicesFailed);
  }
  --m_deviceLoads.running;
  notify();
}

// Works like loadDevices, but a failure is only logged: m_error stays as it was and so does the
// list shown before.
QCoro::Task<void> ProfileProvider::loadActiveConnections() {
  const auto watch = m_lifetime.watch();
  const quint64 generation = ++m_connectionLoads.newest;
  ++m_connectionLoads.running;
  notify();
  try {
    const UsersApi::Json list = co_await m_api.getActiveConnections();
    watch.ensureAlive();
    auto connections = readList<ActiveConnection>(
        list, [this](const UsersApi::Json& element) { return ActiveConnection::fromJson(element, m_clock); });
    if (generation == m_connectionLoads.newest) m_activeConnections = std::move(connections);
  } catch (const std::exception& e) {
    watch.ensureAlive();
    logFailure("Failed to load active connections: ", e);
  }
  --m_connectionLoads.running;
  notify();
}

QCoro::Task<void> ProfileProvider::loadProvisionedDevices() {
  const auto watch = m_lifetime.watch();
  const quint64 generation = ++m_provisionedLoads.newest;
  notify();
  try {
    const UsersApi::Json list = co_await m_api.getProvisionedDevices();
    watch.ensureAlive();
    auto devices = readList<ProvisionedDevice>(
        list, [this](const UsersApi::Json& element) { return ProvisionedDevice::fromJson(element, m_clock); });
    if (generation == m_provisionedLoads.newest) m_provisionedDevices = std::move(devices);
  } catch (const std::exception& e) {
    watch.ensureAlive();
    logFailure("Failed to load provisioned devices: ", e);
  }
  notify();
}

// The shared body of the loads that fetch a single object. The request and the reader are taken by
// value so that they live in the coroutine's frame across the suspension; loads and target are
// references and have to be members of this provider. With notifiesFirst false, listeners hear of
// the load only if it replaced the record.
template <typename Record, typename Request, typename Read>
QCoro::Task<void> ProfileProvider::loadObject(Loads& loads, std::optional<Record>& target, const char* prefix,
                                              bool notifiesFirst, Request request, Read read) {
  const auto watch = m_lifetime.watch();
  const quint64 generation = ++loads.newest;
  if (notifiesFirst) notify();
  bool replaced = false;
  try {
    const UsersApi::Json object = co_await request();
    watch.ensureAlive();
    // An empty answer is no data: what was there stays.
    if (!object.empty() && generation == loads.newest) {
      target = read(object);
      replaced = true;
    }
  } catch (const std::exception& e) {
    watch.ensureAlive();
    logFailure(prefix, e);
  }
  if (notifiesFirst || replaced) notify();
}

QCoro::Task<void> ProfileProvider::loadDeviceStats() {
  return loadObject(m_deviceStatsLoads, m_deviceStats, "Failed to load device stats: ", true, [this] { return m_api.getDeviceStats(); },
                    &ProfileDeviceUsageStats::fromJson);
}

QCoro::Task<void> ProfileProvider::loadBandwidthStatus() {
  return loadObject(m_bandwidthLoads, m_bandwidthStatus, "Failed to load bandwidth status: ", true,
                    [this] { return m_api.getBandwidthStatus(); }, &BandwidthStatus::fromJson);
}

QCoro::Task<void> ProfileProvider::loadVpnUsageStats() {
  // Passes false, so a failed, empty or outdated answer goes by without a notification.
  return loadObject(m_usageLoads, m_vpnUsageStats, "Failed to load VPN usage stats: ", false,
                    [this] { return m_api.getVpnUsageStats(); }, &VpnUsageStats::fromJson);
}

// Runs two requests in a row, and the second only adds to the first. If the statistics fail, the
// referral info stored from the first answer stays, and the notification at the end still
// announces it.
QCoro::Task<void> ProfileProvider::loadReferralInfo() {
  const auto watch = m_lifetime.watch();
  const quint64 generation = ++m_referralLoads.newest;
  notify();
  try {
    const UsersApi::Json code = co_await m_api.getReferralInfo();
    watch.ensureAlive();
    if (!code.empty() && generation == m_referralLoads.newest) m_referralInfo = ReferralInfo::fromJson(code);
    const UsersApi::Json stats = co_await m_api.getReferralStats();
    watch.ensureAlive();
    if (!stats.empty() && m_referralInfo && generation == m_referralLoads.newest) {
      m_referralInfo = m_referralInfo->withStatistics(stats);
    }
  } catch (const std::exception& e) {
    watch.ensureAlive();
    logFailure("Failed to load referral info: ", e);
  }
  notify();
}

QCoro::Task<ProfileProvider::DeleteDeviceResult> ProfileProvider::deleteDevice(QString id) {
  const auto watch = m_lifetime.watch();
  m_error.reset();
  notify();
  const auto entry = std::find_if(m_devices.begin(), m_devices.end(), [&id](const UserDevice& d) { return d.id == id; });
  // Read before the request: during the await another load may replace m_devices, which would
  // leave the iterator dangling. For the same reason the removal below searches by id again.
  const bool wasCurrent = entry != m_devices.end() && entry->isCurrent;
  try {
    co_await m_api.deleteDevice(id);
    watch.ensureAlive();
  } catch (const std::exception& e) {
    watch.ensureAlive();
    logFailure("Failed to delete device: ", e);
    m_error = QString::fromLatin1(kDeleteDeviceFailed);
    notify();
    co_return DeleteDeviceResult{};
  }
  std::erase_if(m_devices, [&id](const UserDevice& d) { return d.id == id; });
  notify();
  co_return DeleteDeviceResult{true, wasCurrent};
}

// A failure sets m_error and notifies. A success changes nothing but the cleared error and sends
// no notification, so the caller has to act on the returned true.
QCoro::Task<bool> ProfileProvider::deleteAccount() {
  const auto watch = m_lifetime.watch();
  m_error.reset();
  try {
    co_await m_api.deleteAccount();
    watch.ensureAlive();
    co_return true;
  } catch (const std::exception& e) {
    watch.ensureAlive();
    m_error = deleteAccountFailureText(e);
  }
  notify();
  co_return false;
}

// The updated user is handed back and not kept here, so the caller must pass it on. No value means
// that the request or the reading of its answer failed, with the reason in the log and a fixed
// text in m_error.
QCoro::Task<std::optional<User>> ProfileProvider::updateProfile(ProfileUpdate update) {
  const auto watch = m_lifetime.watch();
  m_error.reset();
  notify();
  try {
    const UsersApi::Json answer = co_await m_api.updateProfile(update.toJson());
    watch.ensureAlive();
    User user = User::fromJson(answer, m_clock);
    notify();
    co_return user;
  } catch (const std::exception& e) {
    watch.ensureAlive();
    logFailure("Failed to update profile: ", e);
    m_error = QString::fromLatin1(kUpdateProfileFailed);
  }
  notify();
  co_return std::nullopt;
}

void ProfileProvider::clearActiveConnections() {
  if (m_activeConnections.empty()) return;
  m_activeConnections.clear();
  // An older load still under way must not bring the old list back.
  ++m_connectionLoads.newest;
  notify();
}

// Clears first so that the ended connection disappears at once, then asks the server for what is
// still active. If that load fails, the list stays empty.
QCoro::Task<void> ProfileProvider::onVpnDisconnected() {
  clearActiveConnections();
  co_await loadActiveConnections();
}

}  // namespace brelmx
