#pragma once

#include "presentation/screens/settings/connection_settings/service_kill_switch.h"

namespace brelmx {

// The service's kill switch over the host's VPN channel ("setKillSwitch"). A failed call or any
// answer but true counts as not switched.
class ChannelKillSwitch final : public ServiceKillSwitch {
 public:
  QCoro::Task<bool> setKillSwitch(bool enabled) override;
};

}  // namespace brelmx
