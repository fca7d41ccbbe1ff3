#include "disabled_vpn_controller.h"

namespace brelmvpn::service {

core::Result<void> DisabledVPNController::Connect(const tunnel::ConnectConfig& config) {
  return core::Error("connect " + config.Protocol + ": no VPN engine in this build");
}

core::Result<void> DisabledVPNController::Disconnect() { return {}; }

tunnel::Status DisabledVPNController::GetStatus() { return {"disconnected", "", "", "", 0}; }

tunnel::Statistics DisabledVPNController::GetStatistics() { return {"disconnected", 0, 0, 0, 0, 0, 0}; }

std::string DisabledVPNController::GetServerIP() { return {}; }

std::string DisabledVPNController::GetTunnelInterface() { return {}; }

core::Result<void> DisabledVPNController::SetProtocol(const std::string&, const std::string&) { return {}; }

void DisabledVPNController::SetRegion(const std::string& region) {
  std::lock_guard lock(m_mu);
  m_region = region;
}

void DisabledVPNController::UpdateToken(const std::string&) {}

void DisabledVPNController::SetStateChangeCallback(StateCallback callback) {
  std::lock_guard lock(m_mu);
  m_onStateChange = std::move(callback);
}

void DisabledVPNController::SetSmartConnectFallbackCallback(FallbackCallback callback) {
  std::lock_guard lock(m_mu);
  m_onFallback = std::move(callback);
}

}  // namespace brelmvpn::service
