#pragma once

#include "internal/core/result.h"
#include "internal/tunnel/brelm_connect_config.h"
#include "internal/tunnel/tunnel_engine.h"

namespace brelmvpn::tunnel {

// A BrelmConnect session on the TUN device: raw IP packets through the HTTPS tunnel given to
// the factory, or its own CSTP connection when it was given none.
class BrelmConnectEngine : public TunnelEngine {
 public:
  // Called once, from the connect path, without the manager's lock, after SetOnDisconnect.
  // Returns once the device is configured and the packet tasks run, or with the error.
  virtual core::Result<void> Start(const BrelmConnectConfig& config) = 0;
  void SetOnDisconnect(LossCallback callback) override = 0;
  // The tunnel address in effect after Start (the server's or the allocated one).
  std::string GetTunnelIP() const override = 0;
};

}  // namespace brelmvpn::tunnel
