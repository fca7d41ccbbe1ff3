#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "internal/core/error.h"

namespace brelmvpn::tunnel {

// What the manager needs of a running protocol engine (WireGuard, VLESS, BrelmConnect, SSH)
// or of the HTTPS tunnel under one.
class TunnelEngine {
 public:
  using LossCallback = std::function<void(const core::Error& cause)>;

  virtual ~TunnelEngine() = default;

  // Stops the engine and waits for its tasks; a second Stop does nothing.
  virtual void Stop() = 0;
  virtual std::int64_t BytesSent() const { return 0; }
  virtual std::int64_t BytesReceived() const { return 0; }
  // The address the server gave the tunnel, empty when the engine has none.
  virtual std::string GetTunnelIP() const { return {}; }
  virtual void UpdateToken(const std::string& /*accessToken*/) {}
  // Called at most once, from the engine's own task, when its connection is lost.
  virtual void SetOnDisconnect(LossCallback callback) = 0;
};

}  // namespace brelmvpn::tunnel
