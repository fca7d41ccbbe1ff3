#pragma once

#include "internal/auth/token_manager.h"
#include "internal/firewall/kill_switch_controller.h"
#include "internal/ipc/server.h"
#include "internal/tunnel/vpn_controller.h"

namespace brelmvpn::service {

// The method table: one reply for every request, by exact method name.
ipc::MessageHandler createIPCHandler(tunnel::VPNController& vpnManager, firewall::KillSwitchController& killSwitch,
                                     auth::TokenManager& tokenManager);

// The request payload as a string-keyed table: "nil payload" when absent, an unmarshal
// error when it is not an object.
core::Result<nlohmann::json> payloadToMap(const ipc::Json& payload);

}  // namespace brelmvpn::service
