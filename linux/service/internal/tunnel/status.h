#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace brelmvpn::tunnel {

// The reply of getStatus; every key is always present.
struct Status {
  std::string State;
  std::string Protocol;
  std::string ServerAddress;
  std::string AssignedIP;
  std::int64_t ConnectedAt = 0;  // milliseconds since the Unix epoch, 0 while not connected
  // Since the WireGuard tunnel's latest handshake; null without one (no WireGuard tunnel up).
  std::optional<std::chrono::seconds> LatestHandshakeAge;

  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmvpn::tunnel
