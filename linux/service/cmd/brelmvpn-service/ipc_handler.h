#pragma once

#include <vector>

#include "brelmipc/service_protocol.h"
#include "internal/auth/token_manager.h"
#include "internal/firewall/kill_switch_controller.h"
#include "internal/ipc/server.h"
#include "internal/tunnel/vpn_controller.h"

namespace brelmvpn::service {

// The method table: one reply for every request, by exact method name.
ipc::MessageHandler createIPCHandler(tunnel::VPNController& vpnManager, firewall::KillSwitchController& killSwitch,
                                     auth::TokenManager& tokenManager);

// The shapes of the methods the table answers, in its order; any other name is refused.
std::vector<brelmipc::MethodShape> servedMethods();

// The payloads of the two events the service sends on its own: the VPN manager's new state,
// and a Smart Connect fall-back from one protocol to the next.
ipc::Json stateChangedPayload(const std::string& state);
ipc::Json smartConnectFallbackPayload(const std::string& fromProtocol, const std::string& toProtocol,
                                      const std::string& reason);

// The request payload as a string-keyed table: "nil payload" when absent, an unmarshal
// error when it is not an object.
core::Result<nlohmann::json> payloadToMap(const ipc::Json& payload);

}  // namespace brelmvpn::service
