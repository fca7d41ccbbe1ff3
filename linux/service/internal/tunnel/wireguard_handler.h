#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <utility>

#include "internal/core/command_runner.h"
#include "internal/tun/network_device.h"
#include "internal/tunnel/https_tunnel.h"
#include "internal/tunnel/local_udp_proxy.h"
#include "internal/tunnel/wireguard_engine.h"
#include "internal/tunnel/wireguard_process.h"
#include "internal/tunnel/wireguard_uapi.h"

namespace brelmvpn::tunnel {

struct WireGuardTimings {
  std::chrono::milliseconds handshakeTimeout{15000};
  std::chrono::milliseconds handshakePoll{500};
  std::chrono::milliseconds monitorInterval{10000};
  std::chrono::seconds staleAfter{180};
  std::chrono::milliseconds stopWait{3000};
  int relayPort = 51820;
};

// One WireGuard tunnel on the TUN device: wireguard-go as a child process driven over its text
// interface, directly over UDP or through the local UDP relay into a connected HTTPS tunnel.
// Around it: the device's address, DNS and MTU, a 15 s wait for the first handshake, the host
// route to the server before the split default routes, and a monitor that reports a dead
// handshake once.
class WireGuardHandler final : public WireGuardEngine {
 public:
  // `adapter` is borrowed; the handler does no device or route work without one, and cannot
  // start the engine (which needs the device's descriptor).
  WireGuardHandler(tun::NetworkDevice* adapter, std::shared_ptr<HttpsTunnel> httpsTunnel,
                   const core::CommandRunner& runner, WireGuardTimings timings = {});
  ~WireGuardHandler() override;
  WireGuardHandler(const WireGuardHandler&) = delete;
  WireGuardHandler& operator=(const WireGuardHandler&) = delete;

  core::Result<void> Start(const WireGuardConfig& config) override;
  void SetOnDisconnect(LossCallback callback) override;
  void Stop() override;
  // From the engine's latest answer: the wait for the first handshake, then the monitor's polls.
  std::optional<std::chrono::seconds> LatestHandshakeAge() const override;
  // The settings in effect (with a generated key pair, when Start made one).
  WireGuardConfig config() const;

 private:
  core::Result<void> configureInterface();
  core::Result<void> startDirectUDPMode();
  core::Result<void> startHttpsTunnelMode();
  // Starts the engine with `ipcConfig` and waits for the first handshake.
  core::Result<void> startEngine(const std::string& ipcConfig, bool viaTunnel);
  core::Result<void> configureRoutes();
  core::Result<void> addServerRoute(const std::string& host);
  void closeEngine();
  void monitorHandshake();
  void notifyDisconnect(const core::Error& cause);

  tun::NetworkDevice* m_adapter;
  std::shared_ptr<HttpsTunnel> m_httpsTunnel;
  const core::CommandRunner& m_runner;
  WireGuardTimings m_timings;
  WireGuardConfig m_config;
  std::unique_ptr<WireGuardProcess> m_wgDevice;
  std::unique_ptr<WireGuardUapi> m_uapi;
  std::unique_ptr<LocalUdpProxy> m_udpProxy;
  LossCallback m_onDisconnect;
  std::once_flag m_disconnectOnce;
  mutable std::shared_mutex m_mu;
  bool m_running = false;
  std::mutex m_stopMu;
  std::condition_variable m_stopCv;
  bool m_stopChan = false;
  std::thread m_monitor;
  // Seconds since the Unix epoch, 0 before the first handshake.
  std::atomic<std::int64_t> m_latestHandshake{0};
};

// Standard base64 (padding required) to lower-case hexadecimal.
core::Result<std::string> base64ToHex(const std::string& s);
// "10.8.0.2/24" -> ("10.8.0.2", 24); no prefix, or one that does not scan, gives 32.
std::pair<std::string, int> parseIPAndMask(const std::string& s);
// The engine's six configuration lines for one peer at `endpoint`.
core::Result<std::string> buildIpcConfigWithEndpoint(const WireGuardConfig& config, const std::string& endpoint);
// Direct mode: the server's host name resolved once (IPv6 in brackets); an endpoint without a
// port, or one that does not resolve, is passed on unchanged.
core::Result<std::string> buildIpcConfig(const WireGuardConfig& config);

}  // namespace brelmvpn::tunnel
