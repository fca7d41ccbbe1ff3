#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>

#include "internal/core/clock.h"
#include "internal/tun/network_device.h"
#include "internal/tunnel/serial_executor.h"
#include "internal/tunnel/tunnel_engine.h"
#include "internal/tunnel/vpn_controller.h"

namespace brelmvpn::tunnel {

// The manager's slots, in teardown order: engines before the HTTPS tunnel they send through.
enum class EngineSlot { wireGuard, brelmvless, brelmConnect, ssh, httpsTunnel };

class VPNManager;
// One protocol's connect path: registers where needed, starts the engine and stores it.
// Runs without the manager's lock.
using ConnectPath = std::function<core::Result<void>(const ConnectConfig& config, VPNManager& manager)>;
using DeviceFactory = std::function<core::Result<std::unique_ptr<tun::NetworkDevice>>()>;

// Owns the one VPN connection: the state machine with its connect generation, the current
// configuration, the TUN device and one slot per engine.
class VPNManager final : public VPNController {
 public:
  // State changes:
  //   disconnected -> connecting          Connect
  //   connecting   -> connected           path succeeded, generation unchanged
  //   connecting   -> disconnected        path failed, generation unchanged (torn down at once)
  //   connected|connecting -> disconnecting -> disconnected   Disconnect, engine loss, a new Connect
  enum class State { disconnected, connecting, connected, disconnecting };

  VPNManager(std::map<std::string, ConnectPath> paths, DeviceFactory makeDevice,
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

  // For connect paths: the device, created when there is none.
  core::Result<tun::NetworkDevice*> EnsureAdapter();
  // For connect paths: stores a started engine; its loss ends a connected tunnel. An engine
  // already in the slot is stopped first.
  void StoreEngine(EngineSlot slot, std::shared_ptr<TunnelEngine> engine);
  // Returns once every state notification made so far has reached the callback.
  void FlushNotifications();

  static const char* stateName(State state);

 private:
  void teardownLocked();
  void notifyStateChange();
  void onEngineLost(EngineSlot slot, std::uint64_t generation, const core::Error& cause);

  std::map<std::string, ConnectPath> m_paths;
  DeviceFactory m_makeDevice;
  const core::Clock& m_clock;

  std::shared_mutex m_mu;
  State m_state = State::disconnected;
  std::uint64_t m_connectGen = 0;
  std::optional<ConnectConfig> m_config;
  std::optional<std::chrono::system_clock::time_point> m_connectedAt;
  std::array<std::shared_ptr<TunnelEngine>, 5> m_engines;
  std::unique_ptr<tun::NetworkDevice> m_adapter;
  std::string m_accessToken;
  std::string m_refreshToken;
  std::string m_region;
  StateCallback m_onStateChange;
  FallbackCallback m_onSmartConnectFallback;

  // Last, so they stop before anything their tasks touch goes away.
  SerialExecutor m_notifier;
  SerialExecutor m_lossTasks;
};

}  // namespace brelmvpn::tunnel
