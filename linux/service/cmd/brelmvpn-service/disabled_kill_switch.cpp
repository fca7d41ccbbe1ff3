#include "disabled_kill_switch.h"

namespace brelmvpn::service {

core::Result<void> DisabledKillSwitch::Enable(const std::string&, const std::string&) {
  return core::Error("kill switch: no firewall support in this build");
}

core::Result<void> DisabledKillSwitch::Disable() { return {}; }

bool DisabledKillSwitch::IsEnabled() { return false; }

nlohmann::ordered_json DisabledKillSwitch::GetStatus() {
  return {{"enabled", false}, {"allow_lan", true}, {"allow_dns", true}, {"allowed_ips", nlohmann::ordered_json::array()}};
}

}  // namespace brelmvpn::service
