#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data/models/brelm_connect_transport.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"

namespace brelmx {

// A preset of one protocol with the transport of that protocol, as the tray menu lists them.
struct ConnectionMode {
  QString id;
  VPNProtocol protocol;
  QString label;
  std::optional<VlessTransport> vlessTransport;
  std::optional<WireGuardTransport> wireguardTransport;
  std::optional<BrelmConnectTransport> brelmconnectTransport;
  std::optional<SshTransport> sshTransport;
};

// The thirteen presets in menu order.
const QList<ConnectionMode>& connectionModes();

}  // namespace brelmx
