#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "data/models/brelm_connect_transport.h"
#include "data/models/fragment_config.h"
#include "data/models/mimicry_protocol.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"

namespace brelmx {

struct BrelmXServer;

// One manual connect as the server list starts it: the store's choices at the tap.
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
};

// What a tap on a server card reaches outside the list: the session, the shell and the
// connection engine. The composition root fills it once the connection provider exists.
class ServerListActions {
 public:
  virtual ~ServerListActions() = default;

  virtual std::optional<QString> authToken() const = 0;
  virtual std::optional<QString> userId() const = 0;
  virtual void goToHome() = 0;
  virtual void showAuthenticationRequired() = 0;
  virtual QCoro::Task<void> smartConnect(BrelmXServer server, std::optional<QString> userCountryCode,
                                         std::optional<MimicryProtocol> preferredMimicry,
                                         std::optional<QString> userId) = 0;
  virtual QCoro::Task<void> connect(BrelmXServer server, ServerConnectRequest request) = 0;
};

}  // namespace brelmx
