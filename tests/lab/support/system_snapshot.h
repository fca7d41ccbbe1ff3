#pragma once

#include <ostream>
#include <string>

#include "lab_host.h"

namespace brelm::lab {

// What a tunnel may change on a host: routes, firewall rules, resolver file and links.
// A connect/disconnect cycle or an injected failure must leave it exactly as it was.
struct SystemSnapshot {
  std::string routesV4;
  std::string routesV6;
  std::string iptables;
  std::string ip6tables;
  std::string resolvConf;
  std::string links;

  static SystemSnapshot take(Host host);

  bool operator==(const SystemSnapshot&) const = default;
  // The names of the parts that differ with their two values, empty when equal.
  std::string diff(const SystemSnapshot& after) const;
};

// Every table nf_tables holds for iptables and ip6tables on the host, empty ones too, with
// their chains and rules, without the dated comments and the chains' counters: a table that
// appeared shows here, where "iptables -S" lists the built-in chains of a table that is not there.
std::string fullRuleset(Host host);

// Lets test failures show the parts instead of raw bytes.
void PrintTo(const SystemSnapshot& snapshot, std::ostream* os);

}  // namespace brelm::lab
