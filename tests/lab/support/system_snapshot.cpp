/*
 * Records a host's network configuration as text, so that two states can be compared and their
 * differences printed. Most parts are the output of commands run in the namespace; the resolver
 * file is read directly.
 */
#include "system_snapshot.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace brelm::lab {

namespace {

// A failed command becomes the section's text instead of an exception, so the reason appears in a
// diff.
std::string capture(Host host, const std::vector<std::string>& argv) {
  CommandResult r = run(host, argv);
  if (r.exitCode != 0) return "<" + argv.front() + " failed (" + std::to_string(r.exitCode) + "): " + r.output + ">";
  return r.output;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing " + path + ">";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

SystemSnapshot SystemSnapshot::take(Host host) {
  SystemSnapshot s;
  s.routesV4 = capture(host, {"ip", "-4", "-j", "route", "show", "table", "all"});
  s.routesV6 = capture(host, {"ip", "-6", "-j", "route", "show", "table", "all"});
  s.iptables = capture(host, {"iptables", "-S"});
  s.ip6tables = capture(host, {"ip6tables", "-S"});
  // Read from the place that ip netns exec mounts over /etc/resolv.conf for this namespace.
  s.resolvConf = readFile(std::string("/etc/netns/") + namespaceName(host) + "/resolv.conf");
  // Without -s: packet counters change all the time and are no part of the state.
  s.links = capture(host, {"ip", "-j", "address", "show"});
  return s;
}

std::string fullRuleset(Host host) {
  std::string all;
  for (const char* program : {"iptables-nft-save", "ip6tables-nft-save"}) {
    std::istringstream in(capture(host, {program}));
    for (std::string line; std::getline(in, line);) {
      // Comment lines carry the time of the run, which would make any two rulesets differ.
      if (line.starts_with("#")) continue;
      // Cuts the counters from chain lines: ":INPUT ACCEPT [12:3456]" becomes ":INPUT ACCEPT".
      // Without " [" the line stays whole.
      if (line.starts_with(":")) line = line.substr(0, line.find(" ["));
      all += line + "\n";
    }
  }
  return all;
}

std::string SystemSnapshot::diff(const SystemSnapshot& after) const {
  // Holds pointers, so nothing is copied; a field missing from this list would never show in a
  // diff.
  const std::vector<std::pair<const char*, std::pair<const std::string*, const std::string*>>> parts{
      {"routes v4", {&routesV4, &after.routesV4}},  {"routes v6", {&routesV6, &after.routesV6}},
      {"iptables", {&iptables, &after.iptables}},   {"ip6tables", {&ip6tables, &after.ip6tables}},
      {"resolv.conf", {&resolvConf, &after.resolvConf}}, {"links", {&links, &after.links}},
  };
  std::string out;
  for (const auto& [name, values] : parts) {
    if (*values.first != *values.second) {
      out += std::string(name) + " changed:\n  before: " + *values.first + "\n  after:  " + *values.second + "\n";
    }
  }
  return out;
}

// GoogleTest finds this by its name and argument type when an expectation fails. Comparing with a
// default snapshot prints the sections that differ from it.
void PrintTo(const SystemSnapshot& snapshot, std::ostream* os) { *os << SystemSnapshot{}.diff(snapshot); }

}  // namespace brelm::lab
