#pragma once

#include "features/support/troubleshooter/troubleshoot_engine.h"

namespace brelmx {

class ConnectionProvider;
class ConnectionSettingsProvider;
class ServerProvider;
struct BrelmXServer;

// The troubleshooter's fixes on the client's one connection engine: each connects with the
// stored settings (the protocol fix stores its protocol first) and reports whether the tunnel
// came up.
class ConnectionTroubleshootEngine final : public TroubleshootEngine {
 public:
  ConnectionTroubleshootEngine(ConnectionProvider& connection, ServerProvider& servers,
                               ConnectionSettingsProvider& settings);

  bool tunnelEstablished() const override;
  QCoro::Task<bool> retryConnection() override;
  QCoro::Task<bool> switchServer(std::optional<QString> serverId) override;
  QCoro::Task<bool> switchProtocol(std::optional<QString> protocol) override;

 private:
  QCoro::Task<bool> connectTo(BrelmXServer server);
  // The current server, else the chosen one, else the best one.
  QCoro::Task<std::optional<BrelmXServer>> serverToUse();

  ConnectionProvider& m_connection;
  ServerProvider& m_servers;
  ConnectionSettingsProvider& m_settings;
};

}  // namespace brelmx
