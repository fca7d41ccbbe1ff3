#pragma once

#include <cstdint>
#include <string>

namespace brelmvpn::tunnel {

// What the VLESS path sets of the VLESS client's settings; the composition root copies it into
// the library's own record, leaving every other field at its zero value.
struct BrelmVlessConfig {
  std::string ServerAddress;
  std::int64_t ServerPort = 0;
  std::string UUID;
  std::string Flow;       // empty: no Vision flow
  std::string Transport;  // empty: plain TCP
  bool RealityEnabled = false;
  bool MimicryEnabled = false;
  bool UseMimicryTunnel = false;
  int TunFD = -1;  // borrowed from the TUN device, which alone closes it
  std::int64_t TunMTU = 0;

  bool operator==(const BrelmVlessConfig&) const = default;
};

}  // namespace brelmvpn::tunnel
