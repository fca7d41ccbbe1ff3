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

QCoro::Task<FixOutcome> ConnectionTroubleshootEngine::connectTo(BrelmXServer server) {
  ConnectionProvider::ConnectRequest request = ServerConnectRequest::fromStore(m_settings).forServer(server);
  if (m_connection.state() == ConnectionState::connected) {
    co_await m_connection.reconnectWithNewSettings(std::move(request));
  } else {
    co_await m_connection.connect(std::move(request));
  }
  // A running tunnel keeps its own server.
  const BrelmXServer used = m_connection.currentServer().value_or(server);
  co_return outcomeFor(used);
}

QCoro::Task<FixOutcome> ConnectionTroubleshootEngine::connectAnew(BrelmXServer server) {
  if (m_connection.state() != ConnectionState::disconnected) co_await m_connection.disconnect();
  co_await m_connection.connect(ServerConnectRequest::fromStore(m_settings).forServer(server));
  co_return outcomeFor(server);
}

FixOutcome ConnectionTroubleshootEngine::outcomeFor(const BrelmXServer& server) const {
  const std::optional<BrelmXServer>& current = m_connection.currentServer();
  if (tunnelEstablished() && current && current->id == server.id) {
    return {true, QStringLiteral("Connected to ") + server.name};
  }
  if (tunnelEstablished() && current) {
    return {false, QStringLiteral("Not switched: the tunnel is on ") + current->name + QStringLiteral(", not ") + server.name};
  }
  const QString reason = m_connection.errorText();
  return {false, QStringLiteral("Could not connect to ") + server.name +
                     (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)};
}

QCoro::Task<FixOutcome> ConnectionTroubleshootEngine::retryConnection() {
  const std::optional<BrelmXServer> server = co_await serverToUse();
  if (!server) co_return FixOutcome{false, QStringLiteral("No server to connect to")};
  const FixOutcome outcome = co_await connectTo(*server);
  co_return outcome;
}

QCoro::Task<FixOutcome> ConnectionTroubleshootEngine::switchServer(std::optional<QString> serverId) {
  if (m_servers.servers().isEmpty()) co_await m_servers.loadServers();
  const QString current = m_connection.currentServer() ? m_connection.currentServer()->id : QString();
  std::optional<BrelmXServer> next;
  for (const BrelmXServer& server : m_servers.filteredServers()) {
    if (serverId ? server.id == *serverId : server.id != current) {
      next = server;
      break;
    }
  }
  if (!next) {
    co_return FixOutcome{false, serverId ? QStringLiteral("The chosen server is not in the server list")
                                         : QStringLiteral("No other server to switch to")};
  }
  m_servers.selectServer(*next);
  const FixOutcome outcome = co_await connectAnew(*next);
  co_return outcome;
}

QCoro::Task<FixOutcome> ConnectionTroubleshootEngine::switchProtocol(std::optional<QString> protocol) {
  if (protocol == QStringLiteral("vless")) {
    m_settings.setVpnProtocol(VPNProtocol::vless);
  } else if (protocol == QStringLiteral("wireguard")) {
    m_settings.setVpnProtocol(VPNProtocol::wireguard);
  } else if (protocol) {
    co_return FixOutcome{false, QStringLiteral("Unknown protocol: ") + *protocol};
  }
  const FixOutcome outcome = co_await retryConnection();
  co_return outcome;
}

}  // namespace brelmx
