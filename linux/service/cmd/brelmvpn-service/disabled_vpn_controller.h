#pragma once

#include <mutex>

#include "internal/tunnel/vpn_controller.h"

namespace brelmvpn::service {

// Stands in for the VPN manager until the tunnel engines are part of the build: it stays
// disconnected and refuses every connect with a plain error instead of pretending.
class DisabledVPNController final : public tunnel::VPNController {
 public:
  core::Result<void> Connect(const tunnel::ConnectConfig& config) override;
  core::Result<void> Disconnect() override;
  tunnel::Status GetStatus() override;
  tunnel::Statistics GetStatistics() override;
  std::string GetServerIP() override;
  std::string GetTunnelInterface() override;
  core::Result<void> SetProtocol(const std::string& protocol, const std::string& mimicry) override;
  void SetRegion(const std::string& region) override;
  void UpdateToken(const std::string& accessToken) override;
  void SetStateChangeCallback(StateCallback callback) override;
  void SetSmartConnectFallbackCallback(FallbackCallback callback) override;

 private:
  std::mutex m_mu;
  std::string m_region;
  StateCallback m_onStateChange;
  FallbackCallback m_onFallback;
};

}  // namespace brelmvpn::service
