#pragma once

#include <QString>
#include <optional>

#include "features/static_ip/records/port_forward_rule.h"
#include "features/static_ip/records/static_ip_allocation.h"

namespace brelmx {

// What an allocation request answered; `success` false is a refusal, not a failure.
struct AllocationResult {
  bool success = false;
  std::optional<QString> message;
  std::optional<StaticIpAllocation> allocation;
};

// What a port-forward request answered.
struct PortForwardResult {
  bool success = false;
  std::optional<QString> message;
  std::optional<PortForwardRule> rule;
};

}  // namespace brelmx
