#pragma once

#include <string>

#include "internal/core/result.h"
#include "internal/tunnel/brelm_vless_config.h"
#include "internal/tunnel/connect_config.h"

namespace brelmvpn::tunnel {

// The VLESS record a connect configuration asks for: the transport the client named with its
// settings, each checked with the rules the VLESS library applies, so a malformed field is
// refused before anything changes. ServerAddress is the host of the configuration (not
// resolved); the connect path puts in the address it dials and the device.
core::Result<BrelmVlessConfig> VlessSettingsOf(const ConnectConfig& config);

// The road a record takes, for the log and the status: "plain TCP", "REALITY + Vision",
// "WebSocket over TLS", "CDN WebSocket over TLS", "gRPC over TLS", "mimicry tunnel".
std::string VlessRoadName(const BrelmVlessConfig& config);

}  // namespace brelmvpn::tunnel
