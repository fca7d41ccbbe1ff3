#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>

#include "internal/core/clock.h"
#include "internal/firewall/kill_switch_controller.h"
#include "internal/tun/network_device.h"
#include "internal/tunnel/control_plane_registration.h"
#include "internal/tunnel/engine_factory.h"
#include "internal/tunnel/serial_executor.h"
#include "internal/tunnel/tunnel_engine.h"
#include "internal/tunnel/vpn_controller.h"

namespace brelmvpn::tunnel {

// The manager's slots, in teardown order: engines before the HTTPS tunnel they send through.
enum class EngineSlot { wireGuard, brelmvless, brelmConnect, ssh, httpsTunnel };

// Makes the TUN device with the packet format its engine wants.
using DeviceFactory = std::function<core::Result<std::unique_ptr<tun::NetworkDevice>>(tun::PacketFormat format)>;

struct VPNManagerOptions {
  ControlPlaneRegistration registration;
  // When given, its exceptions follow the addresses the engines dial at every connect.
  firewall::KillSwitchController* killSwitch = nullptr;
  // Why the tunnel's DNS servers could not be put in place on this system, asked before a
  // connect builds anything (DNS left outside the tunnel would leak); unset: nothing to ask.
  std::function<core::Result<void>()> checkDNS;
};

// Owns the one VPN connection: the state machine with its connect generation, the current
// configuration, the TUN device, one slot per engine, and the per-protocol connect paths that
// register with the control plane and start the engines the factory makes.
class VPNManager final : public VPNController {
 public:
  // State changes:
  //   disconnected -> connecting          Connect
  //   connecting   -> connected           path succeeded, generation unchanged
  //   connecting   -> disconnected        path failed, generation unchanged (torn down at once)
  //   connected|connecting -> disconnecting -> disconnected   Disconnect, engine loss, a new Connect
  enum class State { disconnected, connecting, connected, disconnecting };

  static constexpr const char* kSuperseded = "connect aborted: superseded by disconnect";

  VPNManager(EngineFactory engines, DeviceFactory makeDevice, VPNManagerOptions options = {},
             const core::Clock& clock = core::SystemClock::instance());
  ~VPNManager() override;

  core::Result<void> Connect(const ConnectConfig& config) override;
  core::Result<void> Disconnect() override;
  Status GetStatus() override;
  Statistics GetStatistics() override;
  std::string GetServerIP() override;
  std::string GetTunnelInterface() override;
  core::Result<void> SetProtocol(const std::string& protocol, const std::string& mimicry) override;
  void SetRegion(const std::string& region) override;
  void UpdateToken(const std::string& accessToken) override;
  void SetStateChangeCallback(StateCallback callback) override;
  void SetSmartConnectFallbackCallback(FallbackCallback callback) override;

  // Returns once every state notification made so far has reached the callback.
  void FlushNotifications();

  static const char* stateName(State state);

 private:
  // One run of a connect path: its generation and its working copy of the configuration.
  struct Attempt {
    std::uint64_t generation;
    ConnectConfig config;
  };

  core::Result<void> connectWireGuard(Attempt& attempt);
  core::Result<void> connectVLESS(Attempt& attempt);
  core::Result<void> connectBrelmConnect(Attempt& attempt);
  core::Result<void> connectSSH(Attempt& attempt);
  core::Result<WireGuardPeer> registerWireGuardPeer(const std::string& host, std::int64_t httpsPort,
                                                    const std::string& accessToken, const std::string& cdnHost,
                                                    const std::string& pin, WireGuardKeyPair& made);
  core::Result<SSHConfig> registerSSHSession(const std::string& address, std::int64_t httpsPort,
                                             const std::string& accessToken, const ConnectConfig& config);

  // The device, created when there is none (or remade when it has the other packet format).
  core::Result<std::shared_ptr<tun::NetworkDevice>> ensureAdapter(const Attempt& attempt, tun::PacketFormat format);
  // Drops the device after a rolled-back connect, unless a newer connect already replaced it.
  void dropAdapter(const std::shared_ptr<tun::NetworkDevice>& adapter);
  // Puts an engine into its slot before it starts, watching its loss. A superseded attempt
  // stores nothing: the engine is stopped and the attempt ends.
  core::Result<void> storeEngine(const Attempt& attempt, EngineSlot slot, std::shared_ptr<TunnelEngine> engine);
  void clearSlot(const Attempt& attempt, EngineSlot slot);
  // Writes what a path learnt into the kept configuration, unless a newer connect replaced it.
  void updateKeptConfig(const Attempt& attempt, const std::function<void(ConnectConfig&)>& update);
  void followDialedAddresses(const ConnectConfig& config);

  void teardownLocked();
  void notifyStateChange();
  void onEngineLost(EngineSlot slot, std::uint64_t generation, const core::Error& cause);

  EngineFactory m_factory;
  DeviceFactory m_makeDevice;
  VPNManagerOptions m_options;
  const core::Clock& m_clock;

  std::shared_mutex m_mu;
  State m_state = State::disconnected;
  std::uint64_t m_connectGen = 0;
  std::optional<ConnectConfig> m_config;
  std::optional<std::chrono::system_clock::time_point> m_connectedAt;
  std::array<std::shared_ptr<TunnelEngine>, 5> m_engines;
  std::shared_ptr<tun::NetworkDevice> m_adapter;
  tun::PacketFormat m_adapterFormat = tun::PacketFormat::plain;
  std::string m_accessToken;
  std::string m_refreshToken;
  std::string m_wgPrivateKey;
  std::string m_wgPublicKey;
  std::string m_region;
  StateCallback m_onStateChange;
  FallbackCallback m_onSmartConnectFallback;

  // Last, so they stop before anything their tasks touch goes away.
  SerialExecutor m_notifier;
  SerialExecutor m_lossTasks;
};

}  // namespace brelmvpn::tunnel
