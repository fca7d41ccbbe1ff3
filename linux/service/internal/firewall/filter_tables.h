#pragma once

#include <memory>
#include <string>
#include <vector>

#include "internal/core/result.h"
#include "internal/firewall/kill_switch_rules.h"

namespace brelmvpn::firewall {

// What one family's nf_tables "filter" table holds.
struct FilterTableContents {
  struct Chain {
    std::string name;
    bool builtIn = false;  // hooked into the stack
    bool accepts = false;  // policy accept
  };
  std::vector<Chain> chains;
  // Rules, sets, stateful objects and flow tables in it.
  int otherObjects = 0;
};

// "ip" or "ip6", as nf_tables names the family.
const char* tableFamilyName(Family family);

// True when the table holds nothing but the built-in chains INPUT, FORWARD and OUTPUT, empty
// and accepting, as iptables-nft creates them: deleting it takes nothing of anyone's away.
bool holdsNothing(const FilterTableContents& contents);

// The "filter" table of each family in nf_tables. iptables-nft creates it at its first rule
// and never deletes it, so switching the kill switch off takes away a table its rules brought.
class FilterTables {
 public:
  virtual ~FilterTables() = default;
  virtual core::Result<bool> exists(Family family) = 0;
  // Deletes the table when it holds nothing; true when no such table stays.
  virtual core::Result<bool> removeIfEmpty(Family family) = 0;
};

// Over the kernel's nf_tables netlink interface, in the caller's network namespace.
std::unique_ptr<FilterTables> NewNetlinkFilterTables();

}  // namespace brelmvpn::firewall
