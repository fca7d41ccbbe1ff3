#include "internal/tunnel/engine_factory.h"

#include <string>

namespace brelmvpn::tunnel {
namespace {

core::Error unavailable(const char* protocol) {
  return core::Error(std::string("no ") + protocol + " engine in this build");
}

}  // namespace

EngineFactory::EngineFactory()
    : NewHttpsTunnelHandler([]() -> core::Result<std::shared_ptr<HttpsTunnel>> { return unavailable("HTTPS tunnel"); }),
      NewWireGuardHandler([](tun::NetworkDevice*, std::shared_ptr<HttpsTunnel>)
                              -> core::Result<std::shared_ptr<WireGuardEngine>> { return unavailable("WireGuard"); }),
      NewBrelmConnectHandler([](tun::NetworkDevice&, std::shared_ptr<HttpsTunnel>)
                                 -> core::Result<std::shared_ptr<BrelmConnectEngine>> {
        return unavailable("BrelmConnect");
      }),
      NewSSHHandler([](tun::NetworkDevice&) -> core::Result<std::shared_ptr<SSHEngine>> { return unavailable("SSH"); }),
      NewClient([](const BrelmVlessConfig&) -> core::Result<std::shared_ptr<BrelmVlessClient>> {
        return unavailable("VLESS");
      }) {}

}  // namespace brelmvpn::tunnel
