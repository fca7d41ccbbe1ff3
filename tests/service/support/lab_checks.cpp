#include "lab_checks.h"

#include <nlohmann/json.hpp>

#include "lab_host.h"

namespace brelmvpn::testing {

using brelm::lab::Host;

bool hasRoute(const std::string& dst, const std::string& key, const std::string& value) {
  const auto json = nlohmann::json::parse(brelm::lab::run(Host::cli, {"ip", "-j", "route"}).output, nullptr, false);
  if (!json.is_array()) return false;
  for (const auto& r : json) {
    if (r.value("dst", "") == dst && r.value(key, "") == value) return true;
  }
  return false;
}

bool clientEngineRunning(pid_t parent) {
  return brelm::lab::run(Host::cli, {"pgrep", "-P", std::to_string(parent), "-f", "wireguard-go -f brelmvpn0"})
             .exitCode == 0;
}

}  // namespace brelmvpn::testing
