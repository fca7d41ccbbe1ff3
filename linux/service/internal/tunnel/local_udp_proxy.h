#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "internal/core/result.h"
#include "internal/tunnel/https_tunnel.h"

namespace brelmvpn::tunnel {

// A UDP endpoint on the loopback for the WireGuard engine in HTTPS-tunnel mode: every datagram
// sent to it becomes one tunnel packet, every tunnel packet one datagram back to whoever sent
// the latest datagram.
class LocalUdpProxy {
 public:
  LocalUdpProxy(std::string listenAddr, int listenPort, std::shared_ptr<HttpsTunnel> tunnel);
  ~LocalUdpProxy();
  LocalUdpProxy(const LocalUdpProxy&) = delete;
  LocalUdpProxy& operator=(const LocalUdpProxy&) = delete;

  core::Result<void> Start();
  // Stops the relay once; the tunnel is its owner's to stop.
  void Stop();
  // "127.0.0.1:51820".
  std::string Endpoint() const;
  // Datagrams taken from the socket per wake-up at most, so Stop is seen between bursts.
  static constexpr int kBurst = 64;
  std::int64_t PacketsSent() const { return m_packetsSent.load(); }
  std::int64_t PacketsReceived() const { return m_packetsReceived.load(); }

 private:
  void udpToTunnel();
  void tunnelToUdp();

  std::string m_listenAddr;
  int m_listenPort;
  std::shared_ptr<HttpsTunnel> m_tunnel;
  int m_conn = -1;
  int m_wake = -1;  // eventfd that ends the UDP pump's wait
  std::optional<sockaddr_in> m_wgAddr;
  mutable std::shared_mutex m_wgAddrMu;
  std::atomic<bool> m_running{false};
  std::stop_source m_stopChan;
  std::atomic<std::int64_t> m_packetsSent{0};
  std::atomic<std::int64_t> m_packetsReceived{0};
  std::thread m_udpPump;
  std::thread m_tunnelPump;
};

}  // namespace brelmvpn::tunnel
