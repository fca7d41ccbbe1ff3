#pragma once

#include "internal/core/result.h"
#include "internal/tunnel/tunnel_engine.h"

namespace brelmvpn::tunnel {

// The VLESS client as the VLESS path drives it; made by the factory's NewClient over a
// BrelmVlessConfig, reading and writing the TUN device's descriptor itself.
class BrelmVlessClient : public TunnelEngine {
 public:
  // Called once, from the connect path, without the manager's lock. Returns as soon as the
  // client's own task runs: a server that cannot be reached shows only in its log.
  virtual core::Result<void> Start() = 0;
  // Stops reading and writing the descriptor but never closes it.
  void Stop() override = 0;
};

}  // namespace brelmvpn::tunnel
