#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "internal/tun/network_device.h"
#include "internal/tunnel/brelm_connect_engine.h"
#include "internal/tunnel/cstp_session.h"
#include "internal/tunnel/https_tunnel.h"
#include "internal/tunnel/receive_queue.h"

namespace brelmvpn::tunnel {

// BrelmConnect on the TUN device: raw IP packets through a connected HTTPS tunnel, one packet
// per tunnel frame, or, without one, a direct CSTP connection of its own. Both modes set the
// device's address, DNS and MTU, a host route to the server and the default route.
class BrelmConnectHandler final : public BrelmConnectEngine {
 public:
  struct Timings {
    std::chrono::milliseconds httpsKeepalive{20000};
    CSTPSession::Timeouts cstp;
  };

  // `adapter` is borrowed; `httpsTunnel` (owned and stopped by the manager) may be null.
  BrelmConnectHandler(tun::NetworkDevice& adapter, std::shared_ptr<HttpsTunnel> httpsTunnel);
  BrelmConnectHandler(tun::NetworkDevice& adapter, std::shared_ptr<HttpsTunnel> httpsTunnel, Timings timings);
  ~BrelmConnectHandler() override;
  BrelmConnectHandler(const BrelmConnectHandler&) = delete;
  BrelmConnectHandler& operator=(const BrelmConnectHandler&) = delete;

  core::Result<void> Start(const BrelmConnectConfig& config) override;
  void SetOnDisconnect(LossCallback callback) override;
  void Stop() override;
  std::string GetTunnelIP() const override;
  TrafficCounts GetStatistics() const override;
  // The DNS servers and MTU in effect after Start.
  std::vector<std::string> tunnelDNS() const;
  std::int64_t tunnelMTU() const;

  // The 20-byte keepalive of the HTTPS-tunnel mode: a bare IPv4 header, TTL 64.
  static std::vector<std::uint8_t> keepalivePacket();

 private:
  core::Result<void> startHttpsTunnelMode();
  core::Result<void> startCSTPMode();
  core::Result<void> configureInterface();
  core::Result<void> configureRoutes();
  void startTasks(std::vector<std::function<void()>> tasks);
  void tunToHttps();
  void httpsToTun();
  void httpsTunnelKeepalive();
  void tunToCSTP();
  void cstpToTun();
  using Packet = std::vector<std::uint8_t>;
  // The receive task of either mode: the server's packets from `next` to the device until it
  // gives none or the handler stops.
  void writeServerPackets(const std::function<std::optional<Packet>()>& next);
  // The send task of either mode: device packets to the server until stopped. A packet that
  // meets a full queue is dropped; `sendFailed` says whether another send error ends the task.
  struct SendRoad {
    std::function<core::Result<void>(Packet)> send;
    std::function<void(const core::Error&)> readFailed;
    std::function<bool(const core::Error&)> sendFailed;
    bool sayFullOnce = false;  // the first drop goes to `sendFailed` too
  };
  void forwardDevicePackets(const SendRoad& road);
  // The next TUN packet; waits a little when none is ready. Nothing once stopped.
  core::Result<std::optional<std::vector<std::uint8_t>>> nextTunPacket();
  void notifyDisconnect(const core::Error& cause);
  bool stopped() const { return m_stop.stop_requested(); }

  tun::NetworkDevice& m_adapter;
  std::shared_ptr<HttpsTunnel> m_httpsTunnel;
  Timings m_timings;
  BrelmConnectConfig m_config;
  // The CSTP session's packets on their way to the device, as many as it queues to send; before
  // the session, which pushes.
  ReceiveQueue m_fromServer{CSTPSession::kQueueCapacity};
  std::unique_ptr<CSTPSession> m_cstp;
  std::string m_tunnelIP;
  std::int64_t m_tunnelMTU = 0;
  std::vector<std::string> m_tunnelDNS;
  std::string m_tunnelGateway;
  std::string m_sessionID;
  std::chrono::seconds m_keepaliveInterval{0};
  std::chrono::seconds m_dpdInterval{0};
  LossCallback m_onDisconnect;
  std::once_flag m_disconnectOnce;
  std::atomic<std::int64_t> m_bytesSent{0};
  std::atomic<std::int64_t> m_bytesReceived{0};
  mutable std::shared_mutex m_mu;
  bool m_running = false;
  bool m_started = false;
  std::stop_source m_stop;
  std::mutex m_stopMu;
  std::condition_variable m_stopCv;
  std::vector<std::thread> m_tasks;
};

}  // namespace brelmvpn::tunnel
