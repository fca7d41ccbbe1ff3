#include "internal/firewall/kill_switch.h"

#include <arpa/inet.h>

#include "internal/core/logger.h"
#include "internal/core/text.h"

namespace brelmvpn::firewall {
namespace {

constexpr const char* kLANRanges[] = {"192.168.0.0/16", "10.0.0.0/8", "172.16.0.0/12"};
constexpr const char* kDNSServers[] = {"1.1.1.1", "8.8.8.8", "1.0.0.1", "8.8.4.4"};

bool isIPv4(const std::string& text) {
  in_addr addr{};
  return ::inet_pton(AF_INET, text.c_str(), &addr) == 1;
}

bool isIPv6(const std::string& text) {
  in6_addr addr{};
  return ::inet_pton(AF_INET6, text.c_str(), &addr) == 1;
}

}  // namespace

KillSwitch::KillSwitch(const core::CommandRunner& runner) : m_runner(runner) {}

std::unique_ptr<KillSwitch> NewKillSwitch(const core::CommandRunner& runner) {
  return std::make_unique<KillSwitch>(runner);
}

core::Result<void> KillSwitch::runCmd(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  auto out = m_runner.runChecked(argv);
  if (!out) return out.error();
  return {};
}

core::Result<void> KillSwitch::iptablesRun(const std::vector<std::string>& args) { return runCmd("iptables", args); }

core::Result<void> KillSwitch::ip6tablesRun(const std::vector<std::string>& args) {
  return runCmd("ip6tables", args);
}

core::Result<void> KillSwitch::testAdmin() {
  auto out = m_runner.run({"iptables", "-L", "-n", "--line-numbers"});
  if (!out) return core::Error("iptables access check failed (are you root?): : " + out.error().message());
  if (out->exitStatus != 0) {
    return core::Error("iptables access check failed (are you root?): " + core::trimSpace(out->output) +
                       ": exit status " + std::to_string(out->exitStatus));
  }
  return {};
}

core::Result<void> KillSwitch::Enable(const std::string& tunnelInterface, const std::string& serverIP) {
  std::lock_guard lock(m_mu);
  if (!m_enabled) return enableRules(tunnelInterface, serverIP);
  BRELM_LOG("[killswitch] already enabled, disabling first before re-enabling");
  // While the chains are rebuilt a plain DROP at the head of OUTPUT stands in for them, so no
  // packet passes in between; it goes once the new rules (or none, after a failure) are in place.
  const bool guardedV4 = static_cast<bool>(iptablesRun({"-I", "OUTPUT", "1", "-j", "DROP"}));
  const bool guardedV6 = static_cast<bool>(ip6tablesRun({"-I", "OUTPUT", "1", "-j", "DROP"}));
  if (auto cleaned = cleanupRules(); !cleaned) {
    BRELM_LOG("[killswitch] warning: cleanup before re-enable failed: %s", cleaned.error().message().c_str());
  }
  // The rules are gone, so a failure below must leave the switch reported as off.
  m_enabled = false;
  auto enabled = enableRules(tunnelInterface, serverIP);
  if (guardedV4) (void)iptablesRun({"-D", "OUTPUT", "-j", "DROP"});
  if (guardedV6) (void)ip6tablesRun({"-D", "OUTPUT", "-j", "DROP"});
  return enabled;
}

core::Result<void> KillSwitch::enableRules(const std::string& tunnelInterface, const std::string& serverIP) {
  if (auto admin = testAdmin(); !admin) return admin.error().wrap("kill switch requires root privileges");
  if (tunnelInterface.empty()) return core::Error("tunnel interface name must not be empty");
  if (serverIP.empty()) return core::Error("server IP must not be empty");
  const bool serverIsV6 = !isIPv4(serverIP) && isIPv6(serverIP);
  if (!isIPv4(serverIP) && !serverIsV6) return core::Error("invalid server IP address: " + serverIP);

  m_tunnelIface = tunnelInterface;
  m_serverIP = serverIP;
  BRELM_LOG("[killswitch] enabling kill switch (tunnel=%s, server=%s)", tunnelInterface.c_str(), serverIP.c_str());

  if (auto created = iptablesRun({"-N", kChain}); !created) {
    if (created.error().message().find("Chain already exists") == std::string::npos) {
      return created.error().wrap(std::string("create chain ") + kChain);
    }
    BRELM_LOG("[killswitch] chain already exists, flushing and rebuilding");
    (void)iptablesRun({"-D", "OUTPUT", "-j", kChain});
    (void)iptablesRun({"-F", kChain});
    (void)iptablesRun({"-X", kChain});
    if (auto again = iptablesRun({"-N", kChain}); !again) return again.error().wrap("create chain after cleanup");
  }
  if (auto built = buildRules(tunnelInterface, serverIP, serverIsV6); !built) {
    // No half-built chain may stay behind.
    (void)cleanupRules();
    return built.error();
  }
  buildIPv6Rules(serverIP, serverIsV6);

  m_enabled = true;
  BRELM_LOG("[killswitch] kill switch enabled successfully");
  return {};
}

core::Result<void> KillSwitch::buildRules(const std::string& iface, const std::string& server, bool serverIsV6) {
  if (auto r = iptablesRun({"-A", kChain, "-j", "DROP"}); !r) return r.error().wrap("add drop rule");
  if (auto r = iptablesRun({"-I", kChain, "1", "-o", "lo", "-j", "ACCEPT"}); !r) return r.error().wrap("allow localhost");
  // An IPv6 server gets its exception in the ip6tables chain; iptables would refuse it.
  if (!serverIsV6) {
    if (auto r = iptablesRun({"-I", kChain, "1", "-d", server, "-j", "ACCEPT"}); !r) {
      return r.error().wrap("allow server IP " + server);
    }
  }
  if (auto r = iptablesRun({"-I", kChain, "1", "-o", iface, "-j", "ACCEPT"}); !r) {
    return r.error().wrap("allow tunnel interface " + iface);
  }
  if (m_allowLAN) {
    for (const char* range : kLANRanges) {
      if (auto r = iptablesRun({"-I", kChain, "1", "-d", range, "-j", "ACCEPT"}); !r) {
        BRELM_LOG("[killswitch] warning: failed to allow LAN subnet %s: %s", range, r.error().message().c_str());
      }
    }
  }
  if (m_allowDNS) {
    for (const char* dns : kDNSServers) {
      if (auto r = iptablesRun({"-I", kChain, "1", "-o", iface, "-d", dns, "-p", "udp", "--dport", "53", "-j", "ACCEPT"});
          !r) {
        BRELM_LOG("[killswitch] warning: failed to allow DNS server %s: %s", dns, r.error().message().c_str());
      }
      if (auto r = iptablesRun({"-I", kChain, "1", "-o", iface, "-d", dns, "-p", "tcp", "--dport", "53", "-j", "ACCEPT"});
          !r) {
        BRELM_LOG("[killswitch] warning: failed to allow DNS server %s (tcp): %s", dns, r.error().message().c_str());
      }
    }
  }
  for (const auto& [address, on] : m_allowedIPs) {
    if (!on || !isIPv4(address)) continue;
    if (auto r = iptablesRun({"-I", kChain, "1", "-d", address, "-j", "ACCEPT"}); !r) {
      BRELM_LOG("[killswitch] warning: failed to allow IP %s: %s", address.c_str(), r.error().message().c_str());
    }
  }
  // A DHCP lease must stay renewable while everything else is blocked.
  if (auto r = iptablesRun({"-I", kChain, "1", "-p", "udp", "--sport", "68", "--dport", "67", "-j", "ACCEPT"}); !r) {
    BRELM_LOG("[killswitch] warning: failed to allow DHCP: %s", r.error().message().c_str());
  }
  if (auto r = iptablesRun({"-I", "OUTPUT", "1", "-j", kChain}); !r) {
    return r.error().wrap(std::string("insert jump to ") + kChain);
  }
  return {};
}

void KillSwitch::buildIPv6Rules(const std::string& server, bool serverIsV6) {
  if (auto created = ip6tablesRun({"-N", kChain}); !created) {
    BRELM_LOG("[killswitch] warning: failed to create ip6tables chain (IPv6 leak protection unavailable): %s",
              created.error().message().c_str());
    return;
  }
  (void)ip6tablesRun({"-A", kChain, "-j", "DROP"});
  (void)ip6tablesRun({"-I", kChain, "1", "-o", "lo", "-j", "ACCEPT"});
  std::vector<std::string> exceptions;
  if (serverIsV6) exceptions.push_back(server);
  for (const auto& [address, on] : m_allowedIPs) {
    if (on && isIPv6(address)) exceptions.push_back(address);
  }
  for (const auto& address : exceptions) {
    if (auto r = ip6tablesRun({"-I", kChain, "1", "-d", address, "-j", "ACCEPT"}); !r) {
      BRELM_LOG("[killswitch] warning: failed to allow IP %s: %s", address.c_str(), r.error().message().c_str());
    }
  }
  (void)ip6tablesRun({"-I", "OUTPUT", "1", "-j", kChain});
}

core::Result<void> KillSwitch::cleanupRules() {
  core::Result<void> result;
  if (auto r = iptablesRun({"-D", "OUTPUT", "-j", kChain}); !r) {
    BRELM_LOG("[killswitch] note: removing OUTPUT jump (may not exist): %s", r.error().message().c_str());
  }
  if (auto r = iptablesRun({"-F", kChain}); !r) {
    BRELM_LOG("[killswitch] note: flushing chain (may not exist): %s", r.error().message().c_str());
  } else {
    result = iptablesRun({"-X", kChain});
  }
  if (auto r = ip6tablesRun({"-D", "OUTPUT", "-j", kChain}); !r) {
    BRELM_LOG("[killswitch] note: removing ip6tables OUTPUT jump (may not exist): %s", r.error().message().c_str());
  }
  if (auto r = ip6tablesRun({"-F", kChain}); !r) {
    BRELM_LOG("[killswitch] note: flushing ip6tables chain (may not exist): %s", r.error().message().c_str());
  } else {
    (void)ip6tablesRun({"-X", kChain});
  }
  return result;
}

core::Result<void> KillSwitch::Disable() {
  std::lock_guard lock(m_mu);
  if (!m_enabled) BRELM_LOG("[killswitch] already disabled, performing cleanup anyway");
  BRELM_LOG("[killswitch] disabling kill switch");
  if (auto cleaned = cleanupRules(); !cleaned) return cleaned.error().wrap("disable kill switch");
  m_enabled = false;
  m_tunnelIface.clear();
  m_serverIP.clear();
  BRELM_LOG("[killswitch] kill switch disabled successfully");
  return {};
}

bool KillSwitch::IsEnabled() {
  std::lock_guard lock(m_mu);
  return m_enabled;
}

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

void KillSwitch::SetAllowedIPs(const std::vector<std::string>& addresses) {
  std::lock_guard lock(m_mu);
  m_allowedIPs.clear();
  for (const auto& address : addresses) {
    if (!isIPv4(address) && !isIPv6(address)) {
      BRELM_LOG("[killswitch] warning: ignoring allowed IP that is not an address: %s", address.c_str());
      continue;
    }
    m_allowedIPs[address] = true;
  }
}

}  // namespace brelmvpn::firewall
