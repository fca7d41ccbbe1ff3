#pragma once

#include "internal/firewall/kill_switch_controller.h"

namespace brelmvpn::service {

// Stands in for the firewall kill switch until it is part of the build: always off, and
// an enable request fails plainly.
class DisabledKillSwitch final : public firewall::KillSwitchController {
 public:
  core::Result<void> Enable(const std::string& tunnelInterface, const std::string& serverIP) override;
  core::Result<void> Disable() override;
  bool IsEnabled() override;
  nlohmann::ordered_json GetStatus() override;
};

}  // namespace brelmvpn::service
