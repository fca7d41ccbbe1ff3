#pragma once

#include <string>

namespace brelmvpn::testing {

// True when lab-cli has a route to `dst` whose `key` ("dev", "gateway") is `value`.
bool hasRoute(const std::string& dst, const std::string& key, const std::string& value);
// True while the service's wireguard-go child runs on brelmvpn0 in lab-cli.
bool clientEngineRunning();

}  // namespace brelmvpn::testing
