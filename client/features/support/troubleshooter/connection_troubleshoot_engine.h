#pragma once

#include "features/support/troubleshooter/troubleshoot_engine.h"

namespace brelmx {

class ConnectionProvider;
class ConnectionSettingsProvider;
class ServerProvider;
struct BrelmXServer;

// The troubleshooter's fixes on the client's one connection engine: each connects with the
// stored settings (the protocol fix stores its protocol first), waits for the engine's result
// and reports the server the tunnel stands on, or why it does not.
class ConnectionTroubleshootEngine final : public TroubleshootEngine {
 public:
  ConnectionTroubleshootEngine(ConnectionProvider& connection, ServerProvider& servers,
                               ConnectionSettingsProvider& settings);

  bool tunnelEstablished() const override;
  QCoro::Task<FixOutcome> retryConnection() override;
  QCoro::Task<FixOutcome> switchServer(std::optional<QString> serverId) override;
  QCoro::Task<FixOutcome> switchProtocol(std::optional<QString> protocol) override;

 private:
  // Keeps the current server of a running tunnel.
  QCoro::Task<FixOutcome> connectTo(BrelmXServer server);
  // Ends a running tunnel first: a settings reconnect would put the current server back.
  QCoro::Task<FixOutcome> connectAnew(BrelmXServer server);
  FixOutcome outcomeFor(const BrelmXServer& server) const;
  // The current server, else the chosen one, else the best one.
  QCoro::Task<std::optional<BrelmXServer>> serverToUse();

  ConnectionProvider& m_connection;
  ServerProvider& m_servers;
  ConnectionSettingsProvider& m_settings;
};

}  // namespace brelmx
