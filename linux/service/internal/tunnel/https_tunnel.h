#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "internal/core/result.h"
#include "internal/tunnel/https_tunnel_config.h"
#include "internal/tunnel/tunnel_engine.h"

namespace brelmvpn::tunnel {

// The HTTPS upgrade tunnel: one TLS connection that carries another engine's packets as
// 2-byte length frames. The connect path creates and connects it and stores it in the
// manager's slot; the engine above borrows it for packets; the manager's teardown stops it
// after that engine. It has no loss notice: a dead tunnel shows in the inner engine.
class HttpsTunnel : public TunnelEngine {
 public:
  using Packet = std::vector<std::uint8_t>;

  // Error texts the users of SendPacket and ReceivePacketCancellable act on.
  static constexpr const char* kSendBufferFull = "send buffer full";
  static constexpr const char* kTunnelStopped = "tunnel stopped";
  static constexpr const char* kCancelled = "cancelled";

  // Called once, from the connect path, without the manager's lock. Returns when the transport
  // is open, the upgrade was answered with 200 and the packet tasks run, or with the error.
  virtual core::Result<void> Connect(const HttpsTunnelConfig& config) = 0;
  // Queues one packet (1 to 65535 bytes) without waiting; kSendBufferFull when the queue is
  // full, kTunnelStopped after Stop. A refused packet is dropped.
  virtual core::Result<void> SendPacket(Packet packet) = 0;
  // Waits for the next received packet; kTunnelStopped once stopped, kCancelled when
  // `cancel` is requested first.
  virtual core::Result<Packet> ReceivePacketCancellable(std::stop_token cancel) = 0;
  // Frame bytes, 2-byte lengths included.
  TrafficCounts GetStatistics() const override = 0;
  // Only an upgrade request made later carries the new token.
  void UpdateToken(const std::string& accessToken) override = 0;
  // The address the tunnel's own TCP connection goes to (the server, or the CDN front), so the
  // engine above can route it outside the tunnel; empty before Connect.
  virtual std::string RemoteAddress() const { return {}; }
};

}  // namespace brelmvpn::tunnel
