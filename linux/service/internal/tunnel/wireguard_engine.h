#pragma once

#include "internal/core/result.h"
#include "internal/tunnel/tunnel_engine.h"
#include "internal/tunnel/wireguard_config.h"

namespace brelmvpn::tunnel {

// A WireGuard tunnel on the TUN device, over UDP or over a connected HTTPS tunnel (given to
// the factory). The engine sets the device's address, MTU, DNS and routes itself.
class WireGuardEngine : public TunnelEngine {
 public:
  // Called once, from the connect path, without the manager's lock, after SetOnDisconnect.
  // Returns once the first handshake succeeded and the routes are in place, or with the
  // error after undoing what it set on the device.
  virtual core::Result<void> Start(const WireGuardConfig& config) = 0;
  // The engine reports a lost handshake through it; it also stops the HTTPS tunnel under it.
  void SetOnDisconnect(LossCallback callback) override = 0;
};

}  // namespace brelmvpn::tunnel
