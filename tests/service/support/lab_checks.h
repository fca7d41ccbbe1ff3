#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string>

namespace brelmvpn::testing {

// True when lab-cli has a route to `dst` whose `key` ("dev", "gateway") is `value`.
bool hasRoute(const std::string& dst, const std::string& key, const std::string& value);
// True while a wireguard-go on brelmvpn0 runs as a child of `parent` (the service, or this process when it
// drives the handler itself). Only that child counts: another program's engine for a device of the same
// name (a second service, another test run) neither passes nor fails the check.
bool clientEngineRunning(pid_t parent = ::getpid());

}  // namespace brelmvpn::testing
