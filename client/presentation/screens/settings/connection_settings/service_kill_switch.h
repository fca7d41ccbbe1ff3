#pragma once

#include <QCoroTask>

namespace brelmx {

// The service's firewall kill switch as the screens reach it ("setKillSwitch" over the host's
// VPN relay). Completes with true only when the service confirmed the change.
class ServiceKillSwitch {
 public:
  virtual ~ServiceKillSwitch() = default;
  virtual QCoro::Task<bool> setKillSwitch(bool enabled) = 0;
};

}  // namespace brelmx
