#include "internal/tunnel/vpn_manager.h"

#include <mutex>

#include "internal/core/logger.h"
#include "internal/netutil/resolve_server_ip.h"

namespace brelmvpn::tunnel {
namespace {

const char* engineName(EngineSlot slot) {
  switch (slot) {
    case EngineSlot::wireGuard:
      return "WireGuard";
    case EngineSlot::brelmvless:
      return "VLESS";
    case EngineSlot::brelmConnect:
      return "BrelmConnect";
    case EngineSlot::ssh:
      return "SSH";
    case EngineSlot::httpsTunnel:
      return "HTTPS tunnel";
  }
  return "engine";
}

}  // namespace

const char* VPNManager::stateName(State state) {
  switch (state) {
    case State::disconnected:
      return "disconnected";
    case State::connecting:
      return "connecting";
    case State::connected:
      return "connected";
    case State::disconnecting:
      return "disconnecting";
  }
  return "disconnected";
}

VPNManager::VPNManager(EngineFactory engines, DeviceFactory makeDevice, VPNManagerOptions options,
                       const core::Clock& clock)
    : m_factory(std::move(engines)),
      m_makeDevice(std::move(makeDevice)),
      m_options(std::move(options)),
      m_clock(clock) {
  if (!m_makeDevice) return;
  if (auto device = m_makeDevice(tun::PacketFormat::plain); device) {
    m_adapter = std::move(*device);
  } else {
    BRELM_LOG("Warning: Linux TUN adapter not available: %s", device.error().message().c_str());
  }
}

VPNManager::~VPNManager() {
  m_lossTasks.drain();
  std::unique_lock lock(m_mu);
  m_state = State::disconnected;
  teardownLocked();
}

void VPNManager::notifyStateChange() {
  if (!m_onStateChange) return;
  // Queued, so the manager never waits on the callback and the order of changes is kept.
  m_notifier.post([callback = m_onStateChange, state = std::string(stateName(m_state))] { callback(state); });
}

void VPNManager::FlushNotifications() {
  m_lossTasks.drain();
  m_notifier.drain();
}

core::Result<void> VPNManager::Connect(const ConnectConfig& config) {
  std::unique_lock lock(m_mu);
  // A loop, not a test: another connect may start while the lock is released, and its
  // connection must be torn down too rather than overwritten.
  while (m_state == State::connected || m_state == State::connecting) {
    BRELM_LOG("Auto-disconnecting existing %s connection before new connect",
              m_config ? m_config->Protocol.c_str() : "");
    lock.unlock();
    (void)Disconnect();
    lock.lock();
  }
  m_state = State::connecting;
  const std::uint64_t generation = ++m_connectGen;
  m_config = config;
  m_connectedAt.reset();
  m_accessToken = config.AccessToken;
  m_refreshToken = config.RefreshToken;
  notifyStateChange();
  BRELM_LOG("Connecting with protocol: %s, server: %s", config.Protocol.c_str(), config.ServerAddress.c_str());
  lock.unlock();

  followDialedAddresses(config);
  Attempt attempt{generation, config};
  core::Result<void> result;
  if (m_options.checkDNS) {
    if (auto changeable = m_options.checkDNS(); !changeable)
      result = changeable.error().wrap("cannot set the tunnel's DNS");
  }
  if (!result) {
    // Refused before any path ran: nothing was built.
  } else if (config.Protocol == "ssh") {
    result = connectSSH(attempt);
  } else if (config.Protocol == "vless") {
    result = connectVLESS(attempt);
  } else if (config.Protocol == "wireguard") {
    result = connectWireGuard(attempt);
  } else if (config.Protocol == "brelmconnect") {
    result = connectBrelmConnect(attempt);
  } else {
    result = core::Error("unknown protocol: " + config.Protocol);
  }

  lock.lock();
  const bool current = m_connectGen == generation;
  if (!result) {
    if (current) {
      // Nothing a failed path built may stay: no engine, route, DNS or device state.
      teardownLocked();
      m_state = State::disconnected;
      notifyStateChange();
    } else if (m_state == State::disconnected) {
      teardownLocked();  // overtaken by a disconnect: what the path stored afterwards goes too
    }
    return result;
  }
  if (current) {
    m_state = State::connected;
    m_connectedAt = m_clock.wallNow();
    notifyStateChange();
    BRELM_LOG("Connected successfully with %s", config.Protocol.c_str());
    return {};
  }
  if (m_state == State::disconnected) {
    teardownLocked();
    m_config.reset();
    m_connectedAt.reset();
    notifyStateChange();
  }
  return core::Error(kSuperseded);
}

core::Result<void> VPNManager::Disconnect() {
  std::unique_lock lock(m_mu);
  if (m_state == State::disconnected) return {};
  ++m_connectGen;
  m_state = State::disconnecting;
  notifyStateChange();
  BRELM_LOG("Disconnecting VPN...");
  teardownLocked();
  m_state = State::disconnected;
  m_config.reset();
  m_connectedAt.reset();
  notifyStateChange();
  BRELM_LOG("Disconnected");
  return {};
}

void VPNManager::teardownLocked() {
  for (auto& engine : m_engines) {
    if (!engine) continue;
    engine->Stop();
    engine.reset();
  }
  if (m_adapter) {
    m_adapter->Close();
    m_adapter.reset();
    BRELM_LOG("Linux TUN adapter closed and released");
  }
}

core::Result<std::shared_ptr<tun::NetworkDevice>> VPNManager::ensureAdapter(const Attempt& attempt,
                                                                            tun::PacketFormat format) {
  std::unique_lock lock(m_mu);
  if (m_connectGen != attempt.generation) return core::Error(kSuperseded);
  if (m_adapter && m_adapterFormat != format) {
    // The packet format is fixed when the device is opened.
    m_adapter->Close();
    m_adapter.reset();
  }
  if (!m_adapter) {
    if (!m_makeDevice) return core::Error("no TUN device available");
    auto device = m_makeDevice(format);
    if (!device) return device.error();
    m_adapter = std::move(*device);
    m_adapterFormat = format;
  }
  return m_adapter;
}

void VPNManager::dropAdapter(const std::shared_ptr<tun::NetworkDevice>& adapter) {
  adapter->Close();
  std::unique_lock lock(m_mu);
  if (m_adapter == adapter) m_adapter.reset();
}

core::Result<void> VPNManager::storeEngine(const Attempt& attempt, EngineSlot slot,
                                           std::shared_ptr<TunnelEngine> engine) {
  std::shared_ptr<TunnelEngine> previous;
  {
    std::unique_lock lock(m_mu);
    if (m_connectGen == attempt.generation) {
      // Watched before it is visible, so no loss can slip through.
      engine->SetOnDisconnect([this, slot, generation = attempt.generation](const core::Error& cause) {
        onEngineLost(slot, generation, cause);
      });
      previous = std::exchange(m_engines[static_cast<std::size_t>(slot)], std::move(engine));
    }
  }
  if (engine) {
    // Overtaken: a newer connect or a disconnect owns the slots now.
    engine->Stop();
    return core::Error(kSuperseded);
  }
  if (previous) previous->Stop();
  return {};
}

void VPNManager::clearSlot(const Attempt& attempt, EngineSlot slot) {
  std::shared_ptr<TunnelEngine> engine;
  {
    std::unique_lock lock(m_mu);
    if (m_connectGen != attempt.generation) return;
    engine = std::exchange(m_engines[static_cast<std::size_t>(slot)], nullptr);
  }
  if (engine) engine->Stop();
}

void VPNManager::updateKeptConfig(const Attempt& attempt, const std::function<void(ConnectConfig&)>& update) {
  std::unique_lock lock(m_mu);
  if (m_connectGen == attempt.generation && m_config) update(*m_config);
}

void VPNManager::onEngineLost(EngineSlot slot, std::uint64_t generation, const core::Error& cause) {
  BRELM_LOG("%s connection lost: %s", engineName(slot), cause.message().c_str());
  // Runs on a task of its own: the engine's Stop may be waiting for this very callback.
  m_lossTasks.post([this, generation] {
    bool connected = false;
    {
      std::shared_lock lock(m_mu);
      // A stale engine of an earlier connect must not end the current one.
      connected = m_state == State::connected && m_connectGen == generation;
    }
    if (connected) (void)Disconnect();
  });
}

Status VPNManager::GetStatus() {
  std::shared_lock lock(m_mu);
  Status status;
  status.State = stateName(m_state);
  // A failed connect keeps its configuration for the kill switch's server exception, but a
  // disconnected manager reports no server.
  if (m_config && m_state != State::disconnected) {
    status.Protocol = m_config->Protocol;
    status.ServerAddress = m_config->ServerAddress;
    status.AssignedIP = m_config->AllocatedIP;
  }
  if (status.AssignedIP.empty()) {
    if (const auto& bc = m_engines[static_cast<std::size_t>(EngineSlot::brelmConnect)]) {
      status.AssignedIP = bc->GetTunnelIP();
    }
  }
  if (m_state == State::connected) {
    if (const auto& wireGuard = m_engines[static_cast<std::size_t>(EngineSlot::wireGuard)]) {
      status.LatestHandshakeAge = wireGuard->LatestHandshakeAge();
    }
  }
  if (m_connectedAt) {
    status.ConnectedAt =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_connectedAt->time_since_epoch()).count();
  }
  return status;
}

Statistics VPNManager::GetStatistics() {
  std::shared_lock lock(m_mu);
  Statistics stats;
  stats.State = stateName(m_state);
  for (EngineSlot slot : {EngineSlot::ssh, EngineSlot::httpsTunnel, EngineSlot::brelmConnect, EngineSlot::brelmvless}) {
    if (const auto& engine = m_engines[static_cast<std::size_t>(slot)]) {
      const TrafficCounts counts = engine->GetStatistics();
      stats.BytesSent = counts.bytesSent;
      stats.BytesReceived = counts.bytesReceived;
      break;
    }
  }
  if (m_connectedAt) {
    stats.Uptime = std::chrono::duration_cast<std::chrono::seconds>(m_clock.wallNow() - *m_connectedAt).count();
  }
  return stats;
}

std::string VPNManager::GetServerIP() {
  std::string address;
  {
    std::shared_lock lock(m_mu);
    if (!m_config) return {};
    address = m_config->ServerAddress;
  }
  return netutil::ResolveServerIP(address);
}

std::string VPNManager::GetTunnelInterface() {
  std::shared_lock lock(m_mu);
  return m_adapter ? m_adapter->Name() : std::string();
}

core::Result<void> VPNManager::SetProtocol(const std::string& protocol, const std::string& mimicry) {
  std::unique_lock lock(m_mu);
  if (m_config) {
    m_config->Protocol = protocol;
    m_config->MimicryProfile = mimicry;
  }
  return {};
}

void VPNManager::SetRegion(const std::string& region) {
  std::unique_lock lock(m_mu);
  m_region = region;
}

void VPNManager::UpdateToken(const std::string& accessToken) {
  std::unique_lock lock(m_mu);
  m_accessToken = accessToken;
  if (m_config) m_config->AccessToken = accessToken;
  if (const auto& https = m_engines[static_cast<std::size_t>(EngineSlot::httpsTunnel)]) https->UpdateToken(accessToken);
}

void VPNManager::SetStateChangeCallback(StateCallback callback) {
  std::unique_lock lock(m_mu);
  m_onStateChange = std::move(callback);
}

void VPNManager::SetSmartConnectFallbackCallback(FallbackCallback callback) {
  std::unique_lock lock(m_mu);
  m_onSmartConnectFallback = std::move(callback);
}

}  // namespace brelmvpn::tunnel
