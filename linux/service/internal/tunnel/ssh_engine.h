#pragma once

#include "internal/core/result.h"
#include "internal/tunnel/ssh_config.h"
#include "internal/tunnel/tunnel_engine.h"

namespace brelmvpn::tunnel {

// An SSH ip-tunnel session on the TUN device.
class SSHEngine : public TunnelEngine {
 public:
  // Called once, from the connect path, without the manager's lock, after SetOnDisconnect.
  // Returns once it has logged in, the remote tunnel runs, the device is configured and the
  // packet tasks run, or with the error.
  virtual core::Result<void> Start(const SSHConfig& config) = 0;
  void SetOnDisconnect(LossCallback callback) override = 0;
  // Packet bytes, without the 2-byte lengths.
  TrafficCounts GetStatistics() const override = 0;
};

}  // namespace brelmvpn::tunnel
