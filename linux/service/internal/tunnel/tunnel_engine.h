#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "internal/core/error.h"

namespace brelmvpn::tunnel {

// Bytes an engine has carried since it started.
struct TrafficCounts {
  std::int64_t bytesSent = 0;
  std::int64_t bytesReceived = 0;
};

// What the manager needs of whatever sits in one of its slots: a protocol engine (WireGuard,
// VLESS, BrelmConnect, SSH) or the HTTPS tunnel under one. The manager owns it and calls Stop
// in its teardown.
class TunnelEngine {
 public:
  using LossCallback = std::function<void(const core::Error& cause)>;

  virtual ~TunnelEngine() = default;

  // Ends the engine and returns once its tasks have ended; safe twice and before Start.
  // Called with the manager's lock held, so it must not wait for anything that takes it.
  virtual void Stop() = 0;
  // Read under the manager's lock while connected; engines that count nothing report 0.
  virtual TrafficCounts GetStatistics() const { return {}; }
  // How long ago the tunnel's latest handshake was, for engines that have one (WireGuard);
  // none before the first. Never waits for the engine.
  virtual std::optional<std::chrono::seconds> LatestHandshakeAge() const { return std::nullopt; }
  // The address the server gave the tunnel, empty when the engine has none.
  virtual std::string GetTunnelIP() const { return {}; }
  // A refreshed access token; only later requests of the engine carry it.
  virtual void UpdateToken(const std::string& /*accessToken*/) {}
  // Set by the manager before Start. The engine calls it at most once, from one of its own
  // tasks, when its connection is lost after a successful Start. Engines without a loss
  // notice (the HTTPS tunnel, the VLESS client) keep this default.
  virtual void SetOnDisconnect(LossCallback /*callback*/) {}
};

}  // namespace brelmvpn::tunnel
