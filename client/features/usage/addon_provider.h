#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/usage/addon_api.h"

namespace brelmx {

// The data allowance, the device allowance and the bandwidth add-ons, with the limit flags
// derived from them. No load fails to its caller: a failed status or device load keeps the
// record it had and leaves an English message in `errorMessage`.
class AddonProvider : public QObject {
  Q_OBJECT

 public:
  AddonProvider(RestApiClient& client, Clock& clock, QObject* parent = nullptr);
  ~AddonProvider() override;

  static constexpr const char* kBandwidthFailure = "Failed to load bandwidth status";
  static constexpr const char* kDevicesFailure = "Failed to load device information";

  const std::optional<UserBandwidth>& bandwidthStatus() const { return m_bandwidthStatus; }
  const std::optional<DeviceUsageStats>& deviceStats() const { return m_deviceStats; }
  const std::vector<BandwidthAddon>& addons() const { return m_addons; }
  bool isLoadingBandwidth() const { return m_isLoadingBandwidth; }
  bool isLoadingDevices() const { return m_isLoadingDevices; }
  const std::optional<QString>& errorMessage() const { return m_errorMessage; }

  bool isDeviceAtLimit() const;
  std::vector<BandwidthAddon> activeBandwidthAddons() const;
  bool isOverLimit() const;
  bool isNearLimit() const;

  QCoro::Task<void> loadBandwidthStatus();
  QCoro::Task<void> loadDeviceStats();
  QCoro::Task<void> loadBandwidthAddons();
  // The three loads at once; completes when all have.
  QCoro::Task<void> refresh();
  // Only what is missing: the status, then the device statistics; never the add-ons.
  QCoro::Task<void> initialize();
  void clearError();
  // Drops everything of the account that signed out; answers still on their way are dropped.
  void resetForSignOut();

 signals:
  void changed();

 private:
  template <typename Record>
  QCoro::Task<void> loadRecord(std::optional<Record>& record, bool& loading, const char* failure,
                               QCoro::Task<Record> call);
  void notify() { emit changed(); }

  AddonApi m_api;
  Clock& m_clock;
  Lifetime m_lifetime;
  std::optional<UserBandwidth> m_bandwidthStatus;
  std::optional<DeviceUsageStats> m_deviceStats;
  std::vector<BandwidthAddon> m_addons;
  bool m_isLoadingBandwidth = false;
  bool m_isLoadingDevices = false;
  std::optional<QString> m_errorMessage;
};

}  // namespace brelmx
