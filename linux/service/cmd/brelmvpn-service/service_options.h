#pragma once

#include <optional>
#include <string>

namespace brelmvpn::service {

struct ServiceOptions {
  bool install = false;
  bool uninstall = false;
  bool debug = false;
  bool version = false;
  // Removes the kill switch's rules, which outlive a stop, and exits: the package's removal.
  bool killSwitchOff = false;
  std::string socket = "/var/run/brelmvpn/brelmvpn.sock";
};

// Single or double dash; booleans take no value or "=true"/"=false"; -socket takes "=path"
// or the next argument. Nothing with an exit status to end with: 2 after a parse error
// (message and usage printed), 0 after -h/-help (usage printed).
struct ParsedOptions {
  ServiceOptions options;
  std::optional<int> exitStatus;
};

ParsedOptions parseServiceOptions(int argc, char** argv);

}  // namespace brelmvpn::service
