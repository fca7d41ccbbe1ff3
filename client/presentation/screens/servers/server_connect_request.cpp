#include "presentation/screens/servers/server_connect_request.h"

#include "presentation/providers/connection_settings_provider.h"

namespace brelmx {

ServerConnectRequest ServerConnectRequest::fromStore(const ConnectionSettingsProvider& s) {
  return ServerConnectRequest{s.effectiveMimicry(),      s.userCountryCode(),   s.vpnProtocol(),
                              s.vlessTransport(),        s.wireguardTransport(), s.brelmconnectTransport(),
                              s.sshTransport(),          s.fipsEnabled(),       s.ipv6Enabled(),
                              s.effectiveFragmentConfig()};
}

ConnectionProvider::ConnectRequest ServerConnectRequest::forServer(BrelmXServer server) const {
  ConnectionProvider::ConnectRequest request;
  request.mimicry = mimicry;
  request.server = std::move(server);
  request.userCountryCode = userCountryCode;
  request.protocol = protocol;
  request.vlessTransport = vlessTransport;
  request.wireguardTransport = wireguardTransport;
  request.brelmconnectTransport = brelmconnectTransport;
  request.sshTransport = sshTransport;
  request.fipsEnabled = fipsEnabled;
  request.ipv6Enabled = ipv6Enabled;
  request.fragmentConfig = fragmentConfig;
  return request;
}

std::optional<MimicryProtocol> preferredMimicry(const ConnectionSettingsProvider& store) {
  if (store.mimicryMode() != MimicryMode::manual) return std::nullopt;
  return store.selectedMimicry();
}

}  // namespace brelmx
