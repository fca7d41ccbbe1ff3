/*
 * Forwards both kill-switch calls to WireGuardChannel and keeps no state; answerKillSwitch() is
 * overridden because the base version knows only a bool and gives refusals one fixed cause.
 */
#include "presentation/screens/settings/connection_settings/channel_kill_switch.h"

#include "core/platform/wireguard_channel.h"

namespace brelmx {

QCoro::Task<bool> ChannelKillSwitch::setKillSwitch(bool enabled) {
  const bool switched = co_await WireGuardChannel::setKillSwitchEnabled(enabled);
  co_return switched;
}

QCoro::Task<KillSwitchAnswer> ChannelKillSwitch::answerKillSwitch(bool enabled) {
  const KillSwitchAnswer answer = co_await WireGuardChannel::answerKillSwitch(enabled);
  co_return answer;
}

}  // namespace brelmx
