#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "features/static_ip/records/port_forward_limits.h"
#include "features/static_ip/records/port_forward_rule.h"
#include "features/static_ip/records/static_ip_enums.h"

namespace brelmx {

// A static public address the user holds in one region, with its port-forward rules.
struct StaticIpAllocation {
  qint64 id = 0;
  QString region;
  QString publicIp;
  StaticIpAllocationStatus status = StaticIpAllocationStatus::pending;
  qint64 portForwardsIncluded = 0;
  qint64 portForwardsUsed = 0;
  qint64 portForwardsFromAddons = 0;
  QDateTime allocatedAt;
  std::vector<PortForwardRule> portForwardRules;
  std::optional<PortForwardLimits> portForwardLimits;

  static StaticIpAllocation fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
