#pragma once

#include <optional>

#include "features/ads/ad_vpn_pause.h"
#include "presentation/providers/connection_provider.h"

namespace brelmx {

// Pauses the app's VPN connection for an ad and brings it back through the manual connect
// road with the server, protocol, transports and flags the tunnel had.
class ConnectionAdPause final : public AdVpnPause {
 public:
  explicit ConnectionAdPause(ConnectionProvider& connection) : m_connection(connection) {}

  bool isConnected() const override;
  QCoro::Task<void> pause() override;
  QCoro::Task<void> resume() override;

  // The request that makes the tunnel that is up now again; none without a current server.
  static std::optional<ConnectionProvider::ConnectRequest> requestOfCurrent(const ConnectionProvider& connection);

 private:
  ConnectionProvider& m_connection;
  std::optional<ConnectionProvider::ConnectRequest> m_paused;
};

}  // namespace brelmx
