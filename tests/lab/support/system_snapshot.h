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

// Lets test failures show the parts instead of raw bytes.
void PrintTo(const SystemSnapshot& snapshot, std::ostream* os);

}  // namespace brelm::lab
