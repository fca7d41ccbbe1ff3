#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"

#include "core/platform/wireguard_channel.h"

namespace brelmx {

QCoro::Task<bool> ChannelKillSwitch::setKillSwitch(bool enabled) {
  const bool switched = co_await WireGuardChannel::setKillSwitchEnabled(enabled);
  co_return switched;
}

}  // namespace brelmx
