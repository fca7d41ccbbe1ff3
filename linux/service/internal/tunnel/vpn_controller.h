#pragma once

#include <functional>
#include <string>

#include "internal/core/result.h"
#include "internal/tunnel/connect_config.h"
#include "internal/tunnel/statistics.h"
#include "internal/tunnel/status.h"

namespace brelmvpn::tunnel {

// What the service's method table and entry need from the VPN manager. Every method may be
// called from several client tasks at once; the implementation locks itself.
class VPNController {
 public:
  using StateCallback = std::function<void(const std::string& state)>;
  using FallbackCallback =
      std::function<void(const std::string& fromProtocol, const std::string& toProtocol, const std::string& reason)>;

  virtual ~VPNController() = default;

  // Returns when the connect has finished; the error text goes to the requester unchanged.
  virtual core::Result<void> Connect(const ConnectConfig& config) = 0;
  virtual core::Result<void> Disconnect() = 0;
  virtual Status GetStatus() = 0;
  virtual Statistics GetStatistics() = 0;
  // The kept configuration's server resolved to an IP, empty without one.
  virtual std::string GetServerIP() = 0;
  // The TUN device's name, empty without one.
  virtual std::string GetTunnelInterface() = 0;
  virtual core::Result<void> SetProtocol(const std::string& protocol, const std::string& mimicry) = 0;
  virtual void SetRegion(const std::string& region) = 0;
  virtual void UpdateToken(const std::string& accessToken) = 0;
  // Set once at start-up, before requests are served.
  virtual void SetStateChangeCallback(StateCallback callback) = 0;
  virtual void SetSmartConnectFallbackCallback(FallbackCallback callback) = 0;
};

}  // namespace brelmvpn::tunnel
