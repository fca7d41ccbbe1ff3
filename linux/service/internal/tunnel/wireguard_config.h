#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brelmvpn::tunnel {

// Settings of one WireGuard tunnel. Keys are 32 bytes in standard base64 with padding.
struct WireGuardConfig {
  std::string PrivateKey;  // empty: Start makes a key pair
  std::string PublicKey;
  std::string ServerPublicKey;
  std::string ServerEndpoint;  // "host:51820"
  std::string AllocatedIP;     // IPv4, optionally with "/prefix"
  std::vector<std::string> DNS;  // empty: DNS is not touched
  std::int64_t MTU = 0;          // 0: the device's MTU is not touched, the engine uses 1420

  bool operator==(const WireGuardConfig&) const = default;
};

}  // namespace brelmvpn::tunnel
