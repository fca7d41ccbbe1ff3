#pragma once

#include <string>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// A Curve25519 key pair, both keys 32 bytes in standard base64 with padding.
struct WireGuardKeyPair {
  std::string PrivateKey;
  std::string PublicKey;
};

// A new pair from the system's secure random source; the private key is clamped the way
// WireGuard tools write it.
core::Result<WireGuardKeyPair> GenerateKeyPair();

}  // namespace brelmvpn::tunnel
