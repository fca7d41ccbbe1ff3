#include "features/support/troubleshooter/connection_troubleshoot_engine.h"

#include "presentation/providers/connection_provider.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/servers/server_connect_request.h"

namespace brelmx {

ConnectionTroubleshootEngine::ConnectionTroubleshootEngine(ConnectionProvider& connection, ServerProvider& servers,
                                                           ConnectionSettingsProvider& settings)
    : m_connection(connection), m_servers(servers), m_settings(settings) {}

bool ConnectionTroubleshootEngine::tunnelEstablished() const {
  return m_connection.state() == ConnectionState::connected;
}

QCoro::Task<std::optional<BrelmXServer>> ConnectionTroubleshootEngine::serverToUse() {
  if (m_connection.currentServer()) co_return m_connection.currentServer();
  if (m_servers.selectedServer()) co_return m_servers.selectedServer();
  const std::optional<BrelmXServer> best = co_await m_servers.getBestServer();
  co_return best;
}

QCoro::Task<bool> ConnectionTroubleshootEngine::connectTo(BrelmXServer server) {
  ConnectionProvider::ConnectRequest request = ServerConnectRequest::fromStore(m_settings).forServer(std::move(server));
  if (m_connection.state() == ConnectionState::connected) {
    co_await m_connection.reconnectWithNewSettings(std::move(request));
  } else {
    co_await m_connection.connect(std::move(request));
  }
  co_return tunnelEstablished();
}

QCoro::Task<bool> ConnectionTroubleshootEngine::retryConnection() {
  const std::optional<BrelmXServer> server = co_await serverToUse();
  if (!server) co_return false;
  const bool up = co_await connectTo(*server);
  co_return up;
}

QCoro::Task<bool> ConnectionTroubleshootEngine::switchServer(std::optional<QString> serverId) {
  if (m_servers.servers().isEmpty()) co_await m_servers.loadServers();
  const QString current = m_connection.currentServer() ? m_connection.currentServer()->id : QString();
  std::optional<BrelmXServer> next;
  for (const BrelmXServer& server : m_servers.filteredServers()) {
    if (serverId ? server.id == *serverId : server.id != current) {
      next = server;
      break;
    }
  }
  if (!next) co_return false;
  m_servers.selectServer(*next);
  const bool up = co_await connectTo(*next);
  co_return up;
}

QCoro::Task<bool> ConnectionTroubleshootEngine::switchProtocol(std::optional<QString> protocol) {
  if (protocol == QStringLiteral("vless")) {
    m_settings.setVpnProtocol(VPNProtocol::vless);
  } else if (protocol == QStringLiteral("wireguard")) {
    m_settings.setVpnProtocol(VPNProtocol::wireguard);
  } else if (protocol) {
    co_return false;
  }
  const bool up = co_await retryConnection();
  co_return up;
}

}  // namespace brelmx
