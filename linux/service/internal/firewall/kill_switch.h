#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "internal/core/command_runner.h"
#include "internal/core/result.h"
#include "internal/firewall/kill_switch_controller.h"

namespace brelmvpn::firewall {

// Blocks every outgoing packet that does not leave through the tunnel, with one chain of its
// own in the filter table of iptables and ip6tables, jumped to from the top of OUTPUT.
// Every operation holds the one mutex for its whole run, commands included.
class KillSwitch final : public KillSwitchController {
 public:
  static constexpr const char* kChain = "BRELMVPN_KILLSWITCH";

  explicit KillSwitch(const core::CommandRunner& runner);

  core::Result<void> Enable(const std::string& tunnelInterface, const std::string& serverIP) override;
  core::Result<void> Disable() override;
  bool IsEnabled() override;
  nlohmann::ordered_json GetStatus() override;


  // Members that are not address literals are refused with a warning.
  void SetAllowedIPs(const std::vector<std::string>& addresses) override;

 private:
  core::Result<void> cleanupRules();
  // Enable's checks and rules, with no chain of ours in place.
  core::Result<void> enableRules(const std::string& tunnelInterface, const std::string& serverIP);
  core::Result<void> testAdmin();
  core::Result<void> runCmd(const std::string& program, const std::vector<std::string>& args);
  core::Result<void> iptablesRun(const std::vector<std::string>& args);
  core::Result<void> ip6tablesRun(const std::vector<std::string>& args);
  core::Result<void> buildRules(const std::string& iface, const std::string& server, bool serverIsV6);
  void buildIPv6Rules(const std::string& server, bool serverIsV6);

  const core::CommandRunner& m_runner;
  std::mutex m_mu;
  bool m_enabled = false;
  std::string m_tunnelIface;
  std::string m_serverIP;
  std::map<std::string, bool> m_allowedIPs;
  bool m_allowLAN = true;
  bool m_allowDNS = true;
};

std::unique_ptr<KillSwitch> NewKillSwitch(const core::CommandRunner& runner);

}  // namespace brelmvpn::firewall
