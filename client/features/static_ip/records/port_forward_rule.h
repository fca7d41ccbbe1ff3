#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/static_ip/records/static_ip_enums.h"

namespace brelmx {

// One port of a static address forwarded to a device behind the VPN.
struct PortForwardRule {
  qint64 id = 0;
  int externalPort = 0;
  int internalPort = 0;
  PortForwardProtocol protocol = PortForwardProtocol::tcp;
  PortForwardStatus status = PortForwardStatus::pending;
  std::optional<QString> description;
  bool enabled = false;

  // Reads camel-case keys; throws JsonTypeError for a present value of the wrong type.
  static PortForwardRule fromJson(const nlohmann::ordered_json& json);
};

}  // namespace brelmx
