#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <vector>

#include "data/api/rest/rest_api_client.h"
#include "features/usage/records/bandwidth_addon.h"
#include "features/usage/records/device_usage_stats.h"
#include "features/usage/records/user_bandwidth.h"

namespace brelmx {

class Clock;

// The data and device allowance calls. A "data" object is opened when the answer has one;
// records are read strictly, so an answer of another shape fails the call.
class AddonApi {
 public:
  AddonApi(RestApiClient& client, Clock& clock) : m_client(client), m_clock(clock) {}

  QCoro::Task<UserBandwidth> getBandwidthStatus();
  QCoro::Task<DeviceUsageStats> getDeviceStats();
  // Without the expired ones.
  QCoro::Task<std::vector<BandwidthAddon>> getBandwidthAddons();

 private:
  RestApiClient& m_client;
  Clock& m_clock;
};

}  // namespace brelmx
