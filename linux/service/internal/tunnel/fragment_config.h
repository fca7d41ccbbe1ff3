#pragma once

#include <cstdint>
#include <string>

namespace brelmvpn::tunnel {

// TLS ClientHello fragmentation settings handed to the fragmenting connection.
struct FragmentConfig {
  bool Enabled = false;
  std::string Mode = "off";  // FragmentMode: "off", "light", "moderate", "aggressive"
  std::int64_t FirstChunkSize = 0;
  std::int64_t MinChunkSize = 0;
  std::int64_t MaxChunkSize = 0;
  std::int64_t MinDelayMs = 0;
  std::int64_t MaxDelayMs = 0;
  bool TcpSplitEnabled = false;
  std::int64_t TcpSegmentSize = 0;

  bool operator==(const FragmentConfig&) const = default;
};

// The preset of a mode word (exact lower case); anything else is the "off" record.
FragmentConfig FragmentConfigForMode(const std::string& mode);

}  // namespace brelmvpn::tunnel
