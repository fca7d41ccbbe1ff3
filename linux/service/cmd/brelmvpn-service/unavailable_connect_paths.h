#pragma once

#include <map>
#include <string>

#include "internal/tunnel/vpn_manager.h"

namespace brelmvpn::service {

// Connect paths for the four protocols until their engines are part of the build: each
// fails plainly, so a connect ends disconnected instead of pretending.
std::map<std::string, tunnel::ConnectPath> unavailableConnectPaths();

}  // namespace brelmvpn::service
