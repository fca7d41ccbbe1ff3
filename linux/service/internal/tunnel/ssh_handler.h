#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "internal/tun/network_device.h"
#include "internal/tunnel/receive_queue.h"
#include "internal/tunnel/ssh_engine.h"
#include "internal/tunnel/ssh_transport_bridge.h"
#include "internal/tunnel/ssh_tunnel_channel.h"

namespace brelmvpn::tunnel {

struct SSHTimings {
  std::chrono::seconds connectTimeout{30};
};

// The SSH ip-tunnel: logs in as "tunnel" with the access token, runs "ip-tunnel" on a session
// channel and carries IP packets on it, each behind its 2-byte big-endian length. Under SSH lies
// plain TCP, obfuscated SSH over TCP, or obfuscated SSH over a WebSocket.
class SSHHandler final : public SSHEngine {
 public:
  explicit SSHHandler(tun::NetworkDevice& adapter, SSHTimings timings = {});
  ~SSHHandler() override;
  SSHHandler(const SSHHandler&) = delete;
  SSHHandler& operator=(const SSHHandler&) = delete;

  core::Result<void> Start(const SSHConfig& config) override;
  void SetOnDisconnect(LossCallback callback) override;
  void Stop() override;
  TrafficCounts GetStatistics() const override;

 private:
  core::Result<void> configureAdapter();
  core::Result<void> addServerRoute(const std::string& host);
  void tunToSSH();
  void sshToTun();
  void writeDevice(std::stop_token stop);
  bool stopping() const { return m_stopChan.load(); }
  void notifyDisconnect(const core::Error& cause);
  void closeConnection();

  tun::NetworkDevice& m_adapter;
  SSHTimings m_timings;
  SSHConfig m_config;
  std::unique_ptr<SshTransportBridge> m_transport;
  std::unique_ptr<SshTunnelChannel> m_channel;
  LossCallback m_onDisconnect;
  std::once_flag m_disconnectOnce;
  std::atomic<std::int64_t> m_bytesSent{0};
  std::atomic<std::int64_t> m_bytesReceived{0};
  mutable std::shared_mutex m_mu;
  bool m_running = false;
  std::atomic<bool> m_stopChan{false};
  std::thread m_tunToSSH;
  std::thread m_sshToTun;
  // Received packets reach the device from a thread of their own, so the kernel's receive path
  // for them runs beside libssh's reading and decryption of the next ones.
  std::unique_ptr<ReceiveQueue> m_received;
  std::jthread m_deviceWriter;
};

// The port `Start` dials: the obfuscated port when obfuscation is on, the transport is not "ssh"
// and the port is set; otherwise the plain port, 2222 for 0.
std::int64_t sshPortFor(const SSHConfig& config);
// Whether the connection gets the obfuscation layer.
bool sshWrapsWithOSSH(const SSHConfig& config);
// "10.20.30.40/24" -> ("10.20.30.40", 24); no prefix, or one that does not read, gives 32.
std::pair<std::string, int> parseSSHIPAndMask(const std::string& text);
// The first three parts of a dotted address followed by ".1", else "10.12.0.1".
std::string sshGatewayFor(const std::string& address);

}  // namespace brelmvpn::tunnel
