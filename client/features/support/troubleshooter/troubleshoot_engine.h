#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace brelmx {

// What the troubleshooter may ask of the connection engine: the tunnel's state and three
// fixes, each completing with whether the tunnel stands afterwards.
class TroubleshootEngine {
 public:
  virtual ~TroubleshootEngine() = default;

  virtual bool tunnelEstablished() const = 0;
  virtual QCoro::Task<bool> retryConnection() = 0;
  // Another server than the current one, or the one of `serverId`.
  virtual QCoro::Task<bool> switchServer(std::optional<QString> serverId) = 0;
  // "vless" or "wireguard"; none keeps the protocol set.
  virtual QCoro::Task<bool> switchProtocol(std::optional<QString> protocol) = 0;
};

}  // namespace brelmx
