#pragma once

#include <functional>
#include <memory>

#include "internal/core/result.h"
#include "internal/tun/network_device.h"
#include "internal/tunnel/brelm_connect_engine.h"
#include "internal/tunnel/brelm_vless_client.h"
#include "internal/tunnel/brelm_vless_config.h"
#include "internal/tunnel/https_tunnel.h"
#include "internal/tunnel/ssh_engine.h"
#include "internal/tunnel/wireguard_engine.h"

namespace brelmvpn::tunnel {

// The constructors of the protocol engines, filled by the composition root with those the
// build has. The connect paths call them without the manager's lock, once per connect; the
// manager owns what they return. An entry left as default-constructed answers
// "no <protocol> engine in this build".
struct EngineFactory {
  EngineFactory();

  // A tunnel that is not connected yet.
  std::function<core::Result<std::shared_ptr<HttpsTunnel>>()> NewHttpsTunnelHandler;
  // `adapter` may be null (then the engine touches no device); `httpsTunnel`, when given, is
  // connected and selects the HTTPS-tunnel mode.
  std::function<core::Result<std::shared_ptr<WireGuardEngine>>(tun::NetworkDevice* adapter,
                                                               std::shared_ptr<HttpsTunnel> httpsTunnel)>
      NewWireGuardHandler;
  // `httpsTunnel` is connected, or null for the direct CSTP mode.
  std::function<core::Result<std::shared_ptr<BrelmConnectEngine>>(tun::NetworkDevice& adapter,
                                                                  std::shared_ptr<HttpsTunnel> httpsTunnel)>
      NewBrelmConnectHandler;
  std::function<core::Result<std::shared_ptr<SSHEngine>>(tun::NetworkDevice& adapter)> NewSSHHandler;
  // The VLESS client over the device's descriptor, idle until Start.
  std::function<core::Result<std::shared_ptr<BrelmVlessClient>>(const BrelmVlessConfig& config)> NewClient;
};

}  // namespace brelmvpn::tunnel
