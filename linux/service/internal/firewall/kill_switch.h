#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "internal/core/command_runner.h"
#include "internal/core/result.h"
#include "internal/firewall/filter_tables.h"
#include "internal/firewall/kill_switch_controller.h"
#include "internal/firewall/kill_switch_rules.h"

namespace brelmvpn::firewall {

struct KillSwitchOptions {
  // Where the settings of the rules in place are kept, so a restart after a crash can take
  // them over; empty: nothing is kept.
  std::string stateDir;
  // The networks of the machine's links, read at every Enable; unset: none.
  std::function<std::vector<netutil::LinkPrefix>()> linkPrefixes;
  // The nf_tables filter tables, so that off takes away a table the rules brought; unset: the
  // tables stay as the rules leave them.
  std::shared_ptr<FilterTables> filterTables;
};

// Blocks every packet that would leave the machine outside the tunnel, with one chain of its
// own in the filter table of iptables and ip6tables, jumped to from the top of OUTPUT and
// FORWARD. The chain is replaced in one iptables-restore commit, never emptied first.
// Every operation holds the one mutex for its whole run, commands included.
class KillSwitch final : public KillSwitchController {
 public:
  static constexpr const char* kChain = "BRELMVPN_KILLSWITCH";

  explicit KillSwitch(const core::CommandRunner& runner, KillSwitchOptions options = {});

  core::Result<void> Enable(const std::string& tunnelInterface, const std::string& serverIP) override;
  core::Result<void> Disable() override;
  bool IsEnabled() override;
  nlohmann::ordered_json GetStatus() override;

  // Members that are not address literals are refused with a warning.
  void SetAllowedIPs(const std::vector<std::string>& addresses) override;
  void SetTunnelResolvers(const std::vector<std::string>& addresses) override;
  void SetAllowLAN(bool allow) override;

  // Takes over the rules a run that ended without Disable left in place: the switch counts
  // as on with the kept settings (`defaultInterface` and no server when none were kept), and
  // the rules are brought up to date in place.
  void AdoptLeftoverRules(const std::string& defaultInterface);

 private:
  core::Result<void> testAdmin();
  core::Result<InstalledRules> installedRules(const char* program);
  // Replaces the chain of one family in one commit; on failure nothing changed.
  core::Result<void> replaceRules(const char* program, Family family, const RuleSet& rules);
  void replaceIPv6Rules(const RuleSet& rules);
  core::Result<void> cleanupRules();
  RuleSet ruleSet(const std::string& tunnelInterface, const std::string& serverIP) const;
  // The families whose filter table did not exist before the rules came, from a switch-on.
  void noteMissingTables();
  void removeTablesOfOurOwn();
  nlohmann::json keptState() const;
  void saveState() const;
  void forgetState() const;
  std::string statePath() const;

  const core::CommandRunner& m_runner;
  KillSwitchOptions m_options;
  std::mutex m_mu;
  bool m_enabled = false;
  std::string m_tunnelIface;
  std::string m_serverIP;
  std::map<std::string, bool> m_allowedIPs;
  std::vector<std::string> m_tunnelResolvers;
  bool m_allowLAN = true;
  bool m_allowDNS = true;
  std::vector<std::string> m_tablesOfOurOwn;
};

std::unique_ptr<KillSwitch> NewKillSwitch(const core::CommandRunner& runner, KillSwitchOptions options = {});

}  // namespace brelmvpn::firewall
