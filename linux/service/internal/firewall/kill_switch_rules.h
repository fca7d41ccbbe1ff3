#pragma once

#include <string>
#include <vector>

#include "internal/netutil/link_prefixes.h"

namespace brelmvpn::firewall {

enum class Family { ipv4, ipv6 };

// What the kill switch lets through; everything else that would leave the machine, sent by
// it (OUTPUT) or routed through it (FORWARD), is dropped.
struct RuleSet {
  std::string tunnelInterface;
  std::string serverIP;  // empty: no server known yet, nothing but the local exceptions passes
  std::vector<std::string> allowedIPs;
  // The tunnel's own DNS servers: outside the tunnel they would be reached through the
  // gateway under the LAN exception.
  std::vector<std::string> tunnelResolvers;
  // The networks of the machine's own links: where its DHCP server and its IPv6 LAN are.
  std::vector<netutil::LinkPrefix> links;
  bool allowLAN = true;
  bool allowDNS = true;
};

// Our chain's jumps and presence in one family's filter table, as "iptables -S" lists it.
struct InstalledRules {
  bool chainExists = false;
  int outputJumps = 0;
  int forwardJumps = 0;

  bool active() const { return chainExists && outputJumps > 0; }
};

InstalledRules parseInstalledRules(const std::string& listing, const std::string& chain);

// The chain's rules from the top, each as it is appended ("-A <chain> ...").
std::vector<std::string> chainRules(Family family, const RuleSet& rules, const std::string& chain);

// One iptables-restore transaction (with --noflush) that creates or empties the chain, fills
// it and leaves exactly one jump to it at the top of OUTPUT and FORWARD: the old rules stand
// until the new ones replace them in the same commit.
std::string replaceScript(Family family, const RuleSet& rules, const std::string& chain,
                          const InstalledRules& installed);

// One transaction that removes the jumps and the chain; empty when nothing of ours is there.
std::string removeScript(const std::string& chain, const InstalledRules& installed);

}  // namespace brelmvpn::firewall
