/*
 * Switches a blocking firewall chain on and off through iptables and ip6tables, and keeps its
 * settings in a JSON file so that a later run can take over rules left behind. Enable() and
 * AdoptLeftoverRules() gather the members into a RuleSet and feed the resulting script to the
 * restore command; Disable() removes the rules, then the tables they brought. IPv4 decides
 * success, while IPv6 problems are only logged. The capitalised methods take m_mu; the lower-case
 * helpers take no lock. The setters change members only, which reach the firewall when rules are
 * next built.
 */
#include "internal/firewall/kill_switch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "internal/core/logger.h"
#include "internal/core/text.h"
#include "internal/netutil/host_address.h"

namespace brelmvpn::firewall {
namespace {

// A bad entry is logged, cut to 64 bytes, and skipped, so one wrong address doesn't cost the
// caller the rest of the list.
std::vector<std::string> addressesOnly(const std::vector<std::string>& addresses, const char* what) {
  std::vector<std::string> kept;
  for (const auto& address : addresses) {
    if (netutil::IsIP(address)) {
      kept.push_back(address);
    } else {
      BRELM_LOG("[killswitch] warning: ignoring %s that is not an address: %s", what,
                core::truncateText(address, 64).c_str());
    }
  }
  return kept;
}

// A missing key, a value that is not an array and a state that is not an object all give an empty
// list; entries that are not strings are skipped. Callers can therefore pass the outcome of
// keptState() unchecked.
std::vector<std::string> textList(const nlohmann::json& state, const char* key) {
  std::vector<std::string> out;
  auto it = state.find(key);
  if (it == state.end() || !it->is_array()) return out;
  for (const auto& item : *it) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

// Shared by the code that writes and reads the state file. Under a changed name, tables noted in
// an existing file would no longer be found.
constexpr const char* kTablesKey = "tables_of_our_own";

}  // namespace

KillSwitch::KillSwitch(const core::CommandRunner& runner, KillSwitchOptions options)
    : m_runner(runner), m_options(std::move(options)) {}

std::unique_ptr<KillSwitch> NewKillSwitch(const core::CommandRunner& runner, KillSwitchOptions options) {
  return std::make_unique<KillSwitch>(runner, std::move(options));
}

// Listing changes nothing, so this can run before any decision is made. A command that could not
// be run and one that ended with a nonzero status are told apart, the latter with its output in
// the error.
core::Result<void> KillSwitch::testAdmin() {
  auto out = m_runner.run({"iptables", "-L", "-n", "--line-numbers"});
  if (!out) return core::Error("iptables access check failed (are you root?): : " + out.error().message());
  if (out->exitStatus != 0) {
    return core::Error("iptables access check failed (are you root?): " + core::trimSpace(out->output) +
                       ": exit status " + std::to_string(out->exitStatus));
  }
  return {};
}

// The -S listing covers the chains of the whole filter table; the parser is given the chain name
// to find what belongs to the switch. Errors go back unwrapped, so callers name the step
// themselves.
core::Result<InstalledRules> KillSwitch::installedRules(const char* program) {
  auto listing = m_runner.runChecked({program, "-S"});
  if (!listing) return listing.error();
  return parseInstalledRules(*listing, kChain);
}

// Reads what is installed first, because the script is built from it as well as from the new
// rules. The whole change goes through one restore run rather than a series of single commands.
core::Result<void> KillSwitch::replaceRules(const char* program, Family family, const RuleSet& rules) {
  auto installed = installedRules(program);
  if (!installed) return installed.error().wrap("read firewall rules");
  // Only for a chain found while the switch counts as off; replacing its own rules is the normal
  // case and stays quiet.
  if (installed->chainExists && !m_enabled) {
    BRELM_LOG("[killswitch] %s chain already exists, flushing and rebuilding", program);
  }
  const std::string restore = std::string(program) + "-restore";
  // Without --noflush the restore command would first empty the table, including the rules of
  // other programs.
  auto restored =
      m_runner.runCheckedWithInput({restore, "--noflush"}, replaceScript(family, rules, kChain, *installed));
  if (!restored) return restored.error().wrap(std::string("install rules of chain ") + kChain);
  return {};
}

// Callers run this after the IPv4 rules are in and get no result, so m_enabled speaks for IPv4
// alone.
void KillSwitch::replaceIPv6Rules(const RuleSet& rules) {
  // IPv6 is best effort: without ip6tables the IPv4 switch still stands.
  if (auto replaced = replaceRules("ip6tables", Family::ipv6, rules); !replaced) {
    BRELM_LOG("[killswitch] warning: failed to install ip6tables rules (IPv6 leak protection unavailable): %s",
              replaced.error().message().c_str());
  }
}

// Takes a snapshot of the current settings. The link prefixes are asked for anew at each call, so
// rules built later follow changed links; without that callback the list stays empty.
RuleSet KillSwitch::ruleSet(const std::string& tunnelInterface, const std::string& serverIP) const {
  RuleSet rules;
  rules.tunnelInterface = tunnelInterface;
  rules.serverIP = serverIP;
  for (const auto& [address, on] : m_allowedIPs) {
    if (on) rules.allowedIPs.push_back(address);
  }
  rules.tunnelResolvers = m_tunnelResolvers;
  if (m_options.linkPrefixes) rules.links = m_options.linkPrefixes();
  rules.allowLAN = m_allowLAN;
  rules.allowDNS = m_allowDNS;
  return rules;
}

// An empty server IP is accepted and means that none is known yet; an empty interface name is
// refused. Calling this again while enabled is the way to apply changed settings or another
// server.
core::Result<void> KillSwitch::Enable(const std::string& tunnelInterface, const std::string& serverIP) {
  std::lock_guard lock(m_mu);
  // Every check comes before the first change, so a refused Enable leaves the rules as they are.
  if (auto admin = testAdmin(); !admin) return admin.error().wrap("kill switch requires root privileges");
  if (tunnelInterface.empty()) return core::Error("tunnel interface name must not be empty");
  if (!serverIP.empty() && !netutil::IsIP(serverIP)) return core::Error("invalid server IP address: " + serverIP);

  if (m_enabled) BRELM_LOG("[killswitch] already enabled, replacing its rules in place");
  BRELM_LOG("[killswitch] enabling kill switch (tunnel=%s, server=%s)", tunnelInterface.c_str(),
            serverIP.empty() ? "none known yet" : serverIP.c_str());
  const RuleSet rules = ruleSet(tunnelInterface, serverIP);
  // Must come before the first rule, which may create the table. Skipped while enabled, since the
  // tables then exist because of the switch and would wrongly be taken for someone else's.
  if (!m_enabled) noteMissingTables();
  // A failure here leaves m_enabled, the interface and the server as they were, and the state file
  // is not written.
  if (auto replaced = replaceRules("iptables", Family::ipv4, rules); !replaced) return replaced;
  replaceIPv6Rules(rules);

  m_enabled = true;
  m_tunnelIface = tunnelInterface;
  m_serverIP = serverIP;
  // Writes the members, so it has to follow the assignments above.
  saveState();
  BRELM_LOG("[killswitch] kill switch enabled successfully");
  return {};
}

// An IPv4 error is returned, but an IPv6 one is logged and still counts as success, matching how
// the rules are installed. An empty script means there is nothing to remove, so no command is run
// for that family.
core::Result<void> KillSwitch::cleanupRules() {
  auto v4 = installedRules("iptables");
  if (!v4) return v4.error().wrap("read firewall rules");
  if (const std::string script = removeScript(kChain, *v4); !script.empty()) {
    if (auto removed = m_runner.runCheckedWithInput({"iptables-restore", "--noflush"}, script); !removed) {
      return removed.error();
    }
  }
  auto v6 = installedRules("ip6tables");
  if (!v6) {
    BRELM_LOG("[killswitch] note: reading ip6tables rules (may not exist): %s", v6.error().message().c_str());
    return {};
  }
  if (const std::string script = removeScript(kChain, *v6); !script.empty()) {
    if (auto removed = m_runner.runCheckedWithInput({"ip6tables-restore", "--noflush"}, script); !removed) {
      BRELM_LOG("[killswitch] warning: removing ip6tables rules failed: %s", removed.error().message().c_str());
    }
  }
  return {};
}

// Records which filter tables are absent before the rules go in; only those may be deleted when
// the switch goes off. If the lookup fails, the table is treated as somebody else's and kept.
void KillSwitch::noteMissingTables() {
  m_tablesOfOurOwn.clear();
  if (!m_options.filterTables) return;
  for (const Family family : {Family::ipv4, Family::ipv6}) {
    auto exists = m_options.filterTables->exists(family);
    if (!exists) {
      BRELM_LOG("[killswitch] warning: whether the %s filter table exists is unknown, so it stays after off: %s",
                tableFamilyName(family), exists.error().message().c_str());
    } else if (!*exists) {
      m_tablesOfOurOwn.emplace_back(tableFamilyName(family));
    }
  }
}

// Nothing here fails the caller: a table that can't be deleted or has gained other contents is
// logged and stays.
void KillSwitch::removeTablesOfOurOwn() {
  if (!m_options.filterTables) return;
  // A run that ends with the switch off leaves the rules' tables to the next "off", which knows
  // them from the kept state only.
  if (!m_enabled) m_tablesOfOurOwn = textList(keptState(), kTablesKey);
  for (const Family family : {Family::ipv4, Family::ipv6}) {
    if (std::find(m_tablesOfOurOwn.begin(), m_tablesOfOurOwn.end(), tableFamilyName(family)) == m_tablesOfOurOwn.end()) {
      continue;
    }
    auto removed = m_options.filterTables->removeIfEmpty(family);
    if (!removed) {
      BRELM_LOG("[killswitch] warning: the %s filter table the rules brought stays: %s", tableFamilyName(family),
                removed.error().message().c_str());
    } else if (!*removed) {
      BRELM_LOG("[killswitch] the %s filter table the rules brought now holds rules of others: it stays",
                tableFamilyName(family));
    }
  }
  m_tablesOfOurOwn.clear();
}

// Runs the full cleanup even when the switch counts as off, which removes rules left by an earlier
// run. If the IPv4 cleanup fails, the members and the state file stay, so the call can be repeated
// with the same knowledge.
core::Result<void> KillSwitch::Disable() {
  std::lock_guard lock(m_mu);
  if (!m_enabled) BRELM_LOG("[killswitch] already disabled, performing cleanup anyway");
  BRELM_LOG("[killswitch] disabling kill switch");
  if (auto cleaned = cleanupRules(); !cleaned) return cleaned.error().wrap("disable kill switch");
  // After the rules are gone, since only an empty table is deleted, and before m_enabled and the
  // state file are cleared, since both are consulted inside.
  removeTablesOfOurOwn();
  m_enabled = false;
  m_tunnelIface.clear();
  m_serverIP.clear();
  forgetState();
  BRELM_LOG("[killswitch] kill switch disabled successfully");
  return {};
}

// Meant for a start with rules possibly still in place. Without active IPv4 rules that can be
// read, the state file is deleted and the switch is left as it is; otherwise the kept settings are
// loaded and the rules rebuilt from them.
void KillSwitch::AdoptLeftoverRules(const std::string& defaultInterface) {
  std::lock_guard lock(m_mu);
  auto v4 = installedRules("iptables");
  if (!v4 || !v4->active()) {
    forgetState();
    return;
  }
  std::string iface = defaultInterface;
  std::string server;
  // Without a usable file, the default interface, no server and the current settings are used.
  if (const auto state = keptState(); state.is_object()) {
    iface = state.value("tunnel_interface", iface);
    server = state.value("server_ip", server);
    m_allowLAN = state.value("allow_lan", m_allowLAN);
    m_tunnelResolvers = addressesOnly(textList(state, "tunnel_resolvers"), "tunnel resolver");
    for (const auto& address : addressesOnly(textList(state, "allowed_ips"), "allowed IP")) {
      m_allowedIPs[address] = true;
    }
    // Taken from the file rather than looked up, because the tables exist by now and no longer
    // show who brought them.
    m_tablesOfOurOwn = textList(state, kTablesKey);
  }
  // The interface and server are dropped as a pair: an invalid server also discards the kept
  // interface name in favour of the default.
  if (iface.empty() || (!server.empty() && !netutil::IsIP(server))) {
    iface = defaultInterface;
    server.clear();
  }
  BRELM_LOG("[killswitch] rules of an earlier run found: the kill switch stays on (tunnel=%s, server=%s)",
            iface.c_str(), server.empty() ? "none known" : server.c_str());
  // The chain blocks whatever happens below; replacing it brings both families and FORWARD in line.
  m_enabled = true;
  m_tunnelIface = iface;
  m_serverIP = server;
  const RuleSet rules = ruleSet(iface, server);
  // On failure the switch still counts as on, and returning here keeps the earlier state file
  // beside the earlier rules.
  if (auto replaced = replaceRules("iptables", Family::ipv4, rules); !replaced) {
    BRELM_LOG("[killswitch] warning: the earlier rules stay as they are: %s", replaced.error().message().c_str());
    return;
  }
  replaceIPv6Rules(rules);
  saveState();
}

bool KillSwitch::IsEnabled() {
  std::lock_guard lock(m_mu);
  return m_enabled;
}

// The interface and server appear only while enabled, whereas allowed_ips is present even when
// empty. The settings shown are the members, which may be newer than the installed rules.
nlohmann::ordered_json KillSwitch::GetStatus() {
  std::lock_guard lock(m_mu);
  nlohmann::ordered_json status;
  status["enabled"] = m_enabled;
  status["allow_lan"] = m_allowLAN;
  status["allow_dns"] = m_allowDNS;
  if (m_enabled) {
    status["tunnel_interface"] = m_tunnelIface;
    status["server_ip"] = m_serverIP;
  }
  auto allowed = nlohmann::ordered_json::array();
  for (const auto& [address, on] : m_allowedIPs) {
    if (on) allowed.push_back(address);
  }
  status["allowed_ips"] = allowed;
  return status;
}

// Replaces the whole list rather than adding to it. Entries are keyed by their text, so a repeated
// address is kept once.
void KillSwitch::SetAllowedIPs(const std::vector<std::string>& addresses) {
  std::lock_guard lock(m_mu);
  m_allowedIPs.clear();
  for (const auto& address : addressesOnly(addresses, "allowed IP")) m_allowedIPs[address] = true;
}

void KillSwitch::SetTunnelResolvers(const std::vector<std::string>& addresses) {
  std::lock_guard lock(m_mu);
  m_tunnelResolvers = addressesOnly(addresses, "tunnel resolver");
}

void KillSwitch::SetAllowLAN(bool allow) {
  std::lock_guard lock(m_mu);
  m_allowLAN = allow;
}

// Callers check that stateDir is set first; with an empty one this would point into the root
// directory.
std::string KillSwitch::statePath() const { return m_options.stateDir + "/killswitch.json"; }

// Gives null when there is no directory or readable file, and a discarded value, not an exception,
// when the text isn't JSON. Neither is an object, which is what callers test for.
nlohmann::json KillSwitch::keptState() const {
  if (m_options.stateDir.empty()) return nullptr;
  std::ifstream in(statePath());
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

// Writes a temporary file and renames it over the real one, so a reader finds the old or the new
// settings but not half of them. Failures are only logged, because the rules are already in force.
void KillSwitch::saveState() const {
  if (m_options.stateDir.empty()) return;
  nlohmann::json state{{"tunnel_interface", m_tunnelIface},
                       {"server_ip", m_serverIP},
                       {"allow_lan", m_allowLAN},
                       {"tunnel_resolvers", m_tunnelResolvers},
                       {"allowed_ips", nlohmann::json::array()},
                       {kTablesKey, m_tablesOfOurOwn}};
  for (const auto& [address, on] : m_allowedIPs) {
    if (on) state["allowed_ips"].push_back(address);
  }
  std::error_code ec;
  // The error code is not examined: if the directory is missing, opening the file fails and the
  // check after the write reports it.
  std::filesystem::create_directories(m_options.stateDir, ec);
  const std::string path = statePath();
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << state.dump() << "\n";
    // Buffered output may fail only when flushed; the test also catches a file that did not open.
    if (!out.flush()) {
      BRELM_LOG("[killswitch] warning: could not keep the kill switch settings in %s", path.c_str());
      return;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    BRELM_LOG("[killswitch] warning: could not keep the kill switch settings in %s", path.c_str());
  }
}

// The result is ignored, as a file that was never written is a normal case.
void KillSwitch::forgetState() const {
  if (!m_options.stateDir.empty()) std::remove(statePath().c_str());
}

}  // namespace brelmvpn::firewall
