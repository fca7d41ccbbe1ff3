#include "internal/firewall/kill_switch_rules.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "internal/netutil/host_address.h"

namespace brelmvpn::firewall {
namespace {

constexpr const char* kLANRanges[] = {"192.168.0.0/16", "10.0.0.0/8", "172.16.0.0/12"};
// Link-local addresses and link-scope multicast (neighbour discovery among them); the
// networks of the machine's links follow.
constexpr const char* kLANRangesV6[] = {"fe80::/10", "ff02::/16"};
constexpr const char* kDNSServers[] = {"1.1.1.1", "8.8.8.8", "1.0.0.1", "8.8.4.4"};
constexpr const char* kHooks[] = {"OUTPUT", "FORWARD"};

bool ofFamily(Family family, const std::string& address) {
  return netutil::IsIP(address) && netutil::IsIPv4(address) == (family == Family::ipv4);
}

// The networks of the machine's links but the tunnel's, in one family.
std::vector<netutil::LinkPrefix> outerLinks(const RuleSet& rules, Family family) {
  std::vector<netutil::LinkPrefix> links;
  for (const auto& link : rules.links) {
    if (link.ipv4 == (family == Family::ipv4) && link.interfaceName != rules.tunnelInterface) links.push_back(link);
  }
  return links;
}

std::vector<std::string> lanRanges(const RuleSet& rules, Family family) {
  if (family == Family::ipv4) return {std::begin(kLANRanges), std::end(kLANRanges)};
  std::vector<std::string> ranges(std::begin(kLANRangesV6), std::end(kLANRangesV6));
  for (const auto& link : outerLinks(rules, family)) {
    if (std::find(ranges.begin(), ranges.end(), link.prefix) == ranges.end()) ranges.push_back(link.prefix);
  }
  return ranges;
}

}  // namespace

InstalledRules parseInstalledRules(const std::string& listing, const std::string& chain) {
  InstalledRules installed;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "-N " + chain) installed.chainExists = true;
    if (line == "-A OUTPUT -j " + chain) ++installed.outputJumps;
    if (line == "-A FORWARD -j " + chain) ++installed.forwardJumps;
  }
  return installed;
}

std::vector<std::string> chainRules(Family family, const RuleSet& rules, const std::string& chain) {
  const std::string a = "-A " + chain + " ";
  // What passes goes on to the machine's own rules: the switch only ever takes away.
  const std::string pass = " -j RETURN";
  const std::string& iface = rules.tunnelInterface;
  const bool v4 = family == Family::ipv4;
  std::vector<std::string> out{a + "-o lo" + pass};
  if (v4 && rules.allowDNS) {
    for (const char* dns : kDNSServers) {
      for (const char* proto : {"udp", "tcp"}) {
        out.push_back(a + "-d " + dns + " -o " + iface + " -p " + proto + " --dport 53" + pass);
      }
    }
  }
  out.push_back(a + "-o " + iface + pass);
  // Routed from the tunnel: only the replies to what went into it (containers, VMs).
  out.push_back(a + "-i " + iface + " -m conntrack --ctstate RELATED,ESTABLISHED" + pass);
  out.push_back(a + "-i " + iface + " -j DROP");
  // An address of the machine's that belongs to another interface, such as the tunnel's in
  // the kernel's ICMP errors, never leaves by this one.
  out.push_back(a + "-m addrtype --src-type LOCAL -m addrtype ! --src-type LOCAL --limit-iface-out -j DROP");
  if (v4) {
    // A DHCP lease must stay renewable while everything else is blocked: discovery and
    // rebinding go to the broadcast address, renewal to the server on the link's own network.
    const std::string dhcp = " -p udp --sport 68 --dport 67" + pass;
    out.push_back(a + "-d 255.255.255.255" + dhcp);
    for (const auto& link : outerLinks(rules, family)) {
      out.push_back(a + "-d " + link.prefix + " -o " + link.interfaceName + dhcp);
    }
  }
  // Name lookups leave only through the tunnel, whatever the exceptions below would let pass;
  // an ICMP error about a lookup or its answer belongs to that lookup.
  for (const char* proto : {"udp", "tcp"}) {
    out.push_back(a + "-p " + proto + " --dport 53 -j DROP");
  }
  for (const char* proto : {"udp", "tcp"}) {
    for (const char* port : {"--ctorigdstport", "--ctorigsrcport"}) {
      out.push_back(a + "-m conntrack --ctstate RELATED --ctproto " + proto + " " + port + " 53 -j DROP");
    }
  }
  for (const auto& resolver : rules.tunnelResolvers) {
    if (ofFamily(family, resolver) && resolver != rules.serverIP) out.push_back(a + "-d " + resolver + " -j DROP");
  }
  if (ofFamily(family, rules.serverIP)) out.push_back(a + "-d " + rules.serverIP + pass);
  for (const auto& address : rules.allowedIPs) {
    if (ofFamily(family, address)) out.push_back(a + "-d " + address + pass);
  }
  if (rules.allowLAN) {
    for (const auto& range : lanRanges(rules, family)) out.push_back(a + "-d " + range + pass);
  }
  out.push_back(a + "-j DROP");
  return out;
}

std::string replaceScript(Family family, const RuleSet& rules, const std::string& chain,
                          const InstalledRules& installed) {
  // Declaring a chain that exists empties it under --noflush; the jumps are moved to the top.
  std::string script = "*filter\n:" + chain + " - [0:0]\n";
  for (const auto& rule : chainRules(family, rules, chain)) script += rule + "\n";
  for (int i = 0; i < installed.outputJumps; ++i) script += "-D OUTPUT -j " + chain + "\n";
  for (int i = 0; i < installed.forwardJumps; ++i) script += "-D FORWARD -j " + chain + "\n";
  for (const char* hook : kHooks) script += std::string("-I ") + hook + " 1 -j " + chain + "\n";
  return script + "COMMIT\n";
}

std::string removeScript(const std::string& chain, const InstalledRules& installed) {
  if (!installed.chainExists && installed.outputJumps == 0 && installed.forwardJumps == 0) return {};
  std::string script = "*filter\n";
  for (int i = 0; i < installed.outputJumps; ++i) script += "-D OUTPUT -j " + chain + "\n";
  for (int i = 0; i < installed.forwardJumps; ++i) script += "-D FORWARD -j " + chain + "\n";
  if (installed.chainExists) script += "-F " + chain + "\n-X " + chain + "\n";
  return script + "COMMIT\n";
}

}  // namespace brelmvpn::firewall
