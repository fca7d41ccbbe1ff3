#pragma once

#include <QCoroTask>

#include "core/platform/kill_switch_answer.h"

namespace brelmx {

// The service's firewall kill switch as the screens reach it ("setKillSwitch" over the host's
// VPN relay). Completes with true only when the service confirmed the change.
class ServiceKillSwitch {
 public:
  virtual ~ServiceKillSwitch() = default;
  virtual QCoro::Task<bool> setKillSwitch(bool enabled) = 0;
  // The whole answer, with the cause of a refusal.
  virtual QCoro::Task<KillSwitchAnswer> answerKillSwitch(bool enabled) {
    const bool switched = co_await setKillSwitch(enabled);
    co_return KillSwitchAnswer{switched ? KillSwitchAnswer::Outcome::applied : KillSwitchAnswer::Outcome::refused,
                               switched ? QString() : QStringLiteral("the service refused")};
  }
};

}  // namespace brelmx
