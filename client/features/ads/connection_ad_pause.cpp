/*
 * Takes the tunnel down for an ad and puts it back afterwards. pause copies the live connection's
 * settings into m_paused, and resume spends that copy on one connect. Without a stored request,
 * resume does nothing.
 */
#include "features/ads/connection_ad_pause.h"

namespace brelmx {

bool ConnectionAdPause::isConnected() const { return m_connection.state() == ConnectionState::connected; }

std::optional<ConnectionProvider::ConnectRequest> ConnectionAdPause::requestOfCurrent(const ConnectionProvider& c) {
  if (!c.currentServer()) return std::nullopt;
  ConnectionProvider::ConnectRequest r;
  r.mimicry = c.currentProtocol();
  r.server = *c.currentServer();
  r.userCountryCode = c.lastUserCountryCode();
  r.protocol = c.currentVpnProtocol();
  r.vlessTransport = c.currentVlessTransport();
  r.wireguardTransport = c.currentWireguardTransport();
  r.brelmconnectTransport = c.currentBrelmconnectTransport();
  r.sshTransport = c.currentSshTransport();
  r.fipsEnabled = c.lastFipsEnabled();
  r.ipv6Enabled = c.lastIpv6Enabled();
  r.useBridge = c.currentBridge().has_value();
  r.bridgeServer = c.currentBridge();
  r.fragmentConfig = c.lastFragmentConfig();
  return r;
}

QCoro::Task<void> ConnectionAdPause::pause() {
  // Taken before the disconnect, while the connection still describes the running tunnel.
  m_paused = requestOfCurrent(m_connection);
  co_await m_connection.disconnect();
}

QCoro::Task<void> ConnectionAdPause::resume() {
  std::optional<ConnectionProvider::ConnectRequest> request = std::move(m_paused);
  // A moved-from optional still counts as holding a value, so without the reset a second resume
  // would connect with an emptied request.
  m_paused.reset();
  // Another connect since the pause (the user's own) wins.
  if (!request || m_connection.state() != ConnectionState::disconnected) co_return;
  co_await m_connection.connect(std::move(*request));
}

}  // namespace brelmx
