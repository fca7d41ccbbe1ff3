#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace brelmx {

// What a connection fix saw: whether the tunnel stands afterwards, and one English line on
// what happened ("" leaves the service's own line).
struct FixOutcome {
  bool success = false;
  QString report;
};

// What the troubleshooter may ask of the connection engine: the tunnel's state and three
// fixes, each completing once the engine has given its result.
class TroubleshootEngine {
 public:
  virtual ~TroubleshootEngine() = default;

  virtual bool tunnelEstablished() const = 0;
  virtual QCoro::Task<FixOutcome> retryConnection() = 0;
  // Another server than the current one, or the one of `serverId`.
  virtual QCoro::Task<FixOutcome> switchServer(std::optional<QString> serverId) = 0;
  // "vless" or "wireguard"; none keeps the protocol set.
  virtual QCoro::Task<FixOutcome> switchProtocol(std::optional<QString> protocol) = 0;
};

}  // namespace brelmx
