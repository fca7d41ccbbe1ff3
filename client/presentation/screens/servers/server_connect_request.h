#pragma once

#include <QString>
#include <optional>

#include "data/models/brelm_connect_transport.h"
#include "data/models/fragment_config.h"
#include "data/models/mimicry_protocol.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"
#include "presentation/providers/connection_provider.h"

namespace brelmx {

class ConnectionSettingsProvider;

// One manual connect as a screen starts it: the store's choices at the tap.
struct ServerConnectRequest {
  MimicryProtocol mimicry;
  std::optional<QString> userCountryCode;
  VPNProtocol protocol;
  VlessTransport vlessTransport;
  WireGuardTransport wireguardTransport;
  BrelmConnectTransport brelmconnectTransport;
  SshTransport sshTransport;
  bool fipsEnabled;
  bool ipv6Enabled;
  FragmentConfig fragmentConfig;

  // The stealth settings go along, as on every connect road.
  static ServerConnectRequest fromStore(const ConnectionSettingsProvider& store);
  // The engine's manual connect to `server` with these choices; the bridge follows its settings.
  ConnectionProvider::ConnectRequest forServer(BrelmXServer server) const;
};

// The profile a Smart Connect run prefers: the chosen one in manual mimicry mode, else none.
std::optional<MimicryProtocol> preferredMimicry(const ConnectionSettingsProvider& store);

}  // namespace brelmx
