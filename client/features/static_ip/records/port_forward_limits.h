#pragma once

#include <QtGlobal>
#include <nlohmann/json.hpp>

namespace brelmx {

// The detailed port-forward allowance of one allocation.
struct PortForwardLimits {
  qint64 includedTotal = 0;
  qint64 includedUsed = 0;
  qint64 addonTotal = 0;

  static PortForwardLimits fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
