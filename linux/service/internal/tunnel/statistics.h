#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace brelmvpn::tunnel {

// The reply of getStatistics; every key is always present.
struct Statistics {
  std::string State;
  std::int64_t BytesSent = 0;
  std::int64_t BytesReceived = 0;
  std::int64_t PacketsSent = 0;
  std::int64_t PacketsReceived = 0;
  std::int64_t LastHandshake = 0;
  std::int64_t Uptime = 0;  // whole seconds

  nlohmann::ordered_json toJson() const;
};

}  // namespace brelmvpn::tunnel
