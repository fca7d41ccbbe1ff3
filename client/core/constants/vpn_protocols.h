#pragma once

#include <QString>
#include <span>

#include "data/models/brelm_connect_transport.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"

namespace brelmx {

// What each protocol and transport is called on screen (`name`), on the wire and in the
// preferences (`apiValue`, the protocol's wire text), and whether it may be chosen. The
// value lists are in declaration order, which is the order of screens and of word matching.

std::span<const VPNProtocol> allVpnProtocols();
QString name(VPNProtocol protocol);
QString wireText(VPNProtocol protocol);
bool isAvailable(VPNProtocol protocol);
// "VPNProtocol.wireguard": the form log lines use.
QString textForm(VPNProtocol protocol);

std::span<const VlessTransport> allVlessTransports();
QString name(VlessTransport transport);
QString apiValue(VlessTransport transport);
bool isAvailable(VlessTransport transport);
QString textForm(VlessTransport transport);

std::span<const WireGuardTransport> allWireGuardTransports();
QString name(WireGuardTransport transport);
QString apiValue(WireGuardTransport transport);
QString textForm(WireGuardTransport transport);

std::span<const BrelmConnectTransport> allBrelmConnectTransports();
QString name(BrelmConnectTransport transport);
QString apiValue(BrelmConnectTransport transport);
QString textForm(BrelmConnectTransport transport);

std::span<const SshTransport> allSshTransports();
QString name(SshTransport transport);
QString apiValue(SshTransport transport);
QString textForm(SshTransport transport);

// Any form of a protocol (display name or wire text, any case, blanks around) as its wire text.
QString canonicalWireProtocol(const QString& text);

}  // namespace brelmx
