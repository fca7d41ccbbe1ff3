#pragma once

#include "presentation/screens/settings/connection_settings/service_kill_switch.h"

namespace brelmx {

// The service's kill switch over the host's VPN channel ("setKillSwitch"). A failed call or any
// answer but true counts as not switched; the whole answer also tells a choice kept for the
// next connect.
class ChannelKillSwitch final : public ServiceKillSwitch {
 public:
  QCoro::Task<bool> setKillSwitch(bool enabled) override;
  QCoro::Task<KillSwitchAnswer> answerKillSwitch(bool enabled) override;
};

}  // namespace brelmx
