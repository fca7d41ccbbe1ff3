#pragma once

#include <QString>
#include <chrono>

#include "data/models/brelm_connect_transport.h"
#include "data/models/mimicry_protocol.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"

namespace brelmx {

// One step of a Smart Connect chain: which protocol, transport and disguise to try, with or
// without a bridge hop, within which time (before the region's factor).
struct ConnectionAttempt {
  VPNProtocol vpnProtocol = VPNProtocol::auto_;
  MimicryProtocol mimicry = MimicryProtocol::none;
  bool useBridge = false;
  std::chrono::milliseconds timeout{0};
  int step = 0;
  QString description;
  VlessTransport vlessTransport = VlessTransport::tcp;
  WireGuardTransport wireguardTransport = WireGuardTransport::direct;
  BrelmConnectTransport brelmconnectTransport = BrelmConnectTransport::direct;
  SshTransport sshTransport = SshTransport::direct;
  bool fipsEnabled = false;
  bool ipv6Enabled = true;
  int cdnDomainIndex = 0;

  // Every transport at its default; callers set the fields that differ.
  static ConnectionAttempt direct(QString description, MimicryProtocol mimicry, int step,
                                  std::chrono::milliseconds timeout, VPNProtocol vpnProtocol);
  // Through a bridge hop, 45 s.
  static ConnectionAttempt bridge(QString description, MimicryProtocol mimicry, int step, VPNProtocol vpnProtocol);

  // Protocol, transport label, profile and ":bridge"; stored by the connection memory, so
  // the text is a stored format.
  QString memoryKey() const;
  // The identifier of this protocol's transport value ("plainTcp", "osshWs"); empty for auto and brelmx.
  QString transportLabel() const;
  // Any of the four transports goes through a CDN front (the Iranian domestic ones do not count).
  bool hasCdnFrontedTransport() const;
  QString toString() const;

  // Only protocol, profile, bridge and step count: transports and flags are variants of one step.
  friend bool operator==(const ConnectionAttempt& a, const ConnectionAttempt& b) {
    return a.vpnProtocol == b.vpnProtocol && a.mimicry == b.mimicry && a.useBridge == b.useBridge && a.step == b.step;
  }
};

size_t qHash(const ConnectionAttempt& attempt, size_t seed = 0);

}  // namespace brelmx
