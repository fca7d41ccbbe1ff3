#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "data/api/rest/users_api.h"
#include "data/models/user.h"
#include "features/profile/profile_update.h"
#include "features/profile/records/active_connection.h"
#include "features/profile/records/bandwidth_status.h"
#include "features/profile/records/profile_device_usage_stats.h"
#include "features/profile/records/provisioned_device.h"
#include "features/profile/records/referral_info.h"
#include "features/profile/records/user_device.h"
#include "features/profile/records/vpn_usage_stats.h"

namespace brelmx {

class Clock;

// The signed-in user's devices, active connections, provisioned devices, device allowance,
// referral summary, data quota and VPN use, and the profile edit, device removal and account
// deletion. No operation fails to its caller. Loads of one data set may overlap (a refresh and
// a tab switch): each carries a generation, so only the newest one writes its data set, and the
// loading flags stay up while any load of their set runs.
class ProfileProvider : public QObject {
  Q_OBJECT

 public:
  ProfileProvider(RestApiClient& client, Clock& clock, QObject* parent = nullptr);
  ~ProfileProvider() override;

  const std::vector<UserDevice>& devices() const { return m_devices; }
  const std::vector<ActiveConnection>& activeConnections() const { return m_activeConnections; }
  const std::vector<ProvisionedDevice>& provisionedDevices() const { return m_provisionedDevices; }
  const std::optional<ProfileDeviceUsageStats>& deviceStats() const { return m_deviceStats; }
  const std::optional<VpnUsageStats>& vpnUsageStats() const { return m_vpnUsageStats; }
  const std::optional<ReferralInfo>& referralInfo() const { return m_referralInfo; }
  const std::optional<BandwidthStatus>& bandwidthStatus() const { return m_bandwidthStatus; }
  bool isLoading() const { return m_deviceLoads.running > 0; }
  bool isLoadingConnections() const { return m_connectionLoads.running > 0; }
  const std::optional<QString>& error() const { return m_error; }
  int activeDeviceCount() const;

  // The seven loads started in order, each up to its first request; completes when all have.
  QCoro::Task<void> refresh();
  QCoro::Task<void> loadDevices();
  QCoro::Task<void> loadActiveConnections();
  QCoro::Task<void> loadProvisionedDevices();
  QCoro::Task<void> loadDeviceStats();
  QCoro::Task<void> loadReferralInfo();
  QCoro::Task<void> loadBandwidthStatus();
  QCoro::Task<void> loadVpnUsageStats();

  struct DeleteDeviceResult {
    bool success = false;
    bool wasCurrentDevice = false;
  };
  // An id that cannot be one path segment is refused unsent, as a failure.
  QCoro::Task<DeleteDeviceResult> deleteDevice(QString id);
  QCoro::Task<bool> deleteAccount();
  // The account as the backend answered, or nothing (with `error` set) on failure.
  QCoro::Task<std::optional<User>> updateProfile(ProfileUpdate update);
  QCoro::Task<void> onVpnDisconnected();
  void clearActiveConnections();
  // Drops everything of the account that signed out; answers still on their way are dropped.
  void resetForSignOut();

  static constexpr const char* kLoadDevicesFailed = "Failed to load devices";
  static constexpr const char* kDeleteDeviceFailed = "Failed to delete device";
  static constexpr const char* kUpdateProfileFailed = "Failed to update profile";

 signals:
  void changed();

 private:
  // One data set's loads: the newest started, and how many still run.
  struct Loads {
    quint64 newest = 0;
    int running = 0;
  };
  // `request` is called after the first notification, so flags and notifications come in call order.
  template <typename Record, typename Request, typename Read>
  QCoro::Task<void> loadObject(Loads& loads, std::optional<Record>& target, const char* prefix, bool notifiesFirst,
                               Request request, Read read);
  void notify() { emit changed(); }

  Clock& m_clock;
  UsersApi m_api;
  Lifetime m_lifetime;
  std::vector<UserDevice> m_devices;
  std::vector<ActiveConnection> m_activeConnections;
  std::vector<ProvisionedDevice> m_provisionedDevices;
  std::optional<ProfileDeviceUsageStats> m_deviceStats;
  std::optional<VpnUsageStats> m_vpnUsageStats;
  std::optional<ReferralInfo> m_referralInfo;
  std::optional<BandwidthStatus> m_bandwidthStatus;
  std::optional<QString> m_error;
  Loads m_deviceLoads;
  Loads m_connectionLoads;
  Loads m_provisionedLoads;
  Loads m_deviceStatsLoads;
  Loads m_referralLoads;
  Loads m_bandwidthLoads;
  Loads m_usageLoads;
};

}  // namespace brelmx
