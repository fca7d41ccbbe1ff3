#include "presentation/screens/servers/server_connect_request.h"

#include "presentation/providers/connection_settings_provider.h"

namespace brelmx {

ServerConnectRequest ServerConnectRequest::fromStore(const ConnectionSettingsProvider& s) {
  return ServerConnectRequest{s.effectiveMimicry(),      s.userCountryCode(),   s.vpnProtocol(),
                              s.vlessTransport(),        s.wireguardTransport(), s.brelmconnectTransport(),
                              s.sshTransport(),          s.fipsEnabled(),       s.ipv6Enabled(),
                              s.effectiveFragmentConfig()};
}

std::optional<MimicryProtocol> preferredMimicry(const ConnectionSettingsProvider& store) {
  if (store.mimicryMode() != MimicryMode::manual) return std::nullopt;
  return store.selectedMimicry();
}

}  // namespace brelmx
