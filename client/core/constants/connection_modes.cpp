/*
 * Builds the fixed table of connection modes. Each helper sets one protocol and fills the one
 * transport slot that belongs to it, leaving the other three empty, so a mode never carries two
 * transports. connectionModes() runs the helpers on its first call and returns the same list from
 * then on.
 */
#include "core/constants/connection_modes.h"

namespace brelmx {

namespace {

// The transport slots go by position: VLESS, WireGuard, BrelmConnect, SSH. Labels are decoded as
// UTF-8 because some contain "·".
ConnectionMode vless(const char* id, const char* label, VlessTransport t) {
  return {QString::fromUtf8(id), VPNProtocol::vless, QString::fromUtf8(label), t, std::nullopt, std::nullopt, std::nullopt};
}
// For "wg_cdn" the second slot holds cdnFronting and the others hold nullopt.
ConnectionMode wireGuard(const char* id, const char* label, WireGuardTransport t) {
  return {QString::fromUtf8(id), VPNProtocol::wireguard, QString::fromUtf8(label), std::nullopt, t, std::nullopt,
          std::nullopt};
}
ConnectionMode brelmConnect(const char* id, const char* label, BrelmConnectTransport t) {
  return {QString::fromUtf8(id), VPNProtocol::brelmconnect, QString::fromUtf8(label), std::nullopt, std::nullopt, t,
          std::nullopt};
}
ConnectionMode ssh(const char* id, const char* label, SshTransport t) {
  return {QString::fromUtf8(id), VPNProtocol::ssh, QString::fromUtf8(label), std::nullopt, std::nullopt, std::nullopt, t};
}

}  // namespace

const QList<ConnectionMode>& connectionModes() {
  // Lives until the program ends, so callers may keep the reference. Ids and transport names do
  // not always match: "vless_reality" uses tcp, and "vless_direct" uses plainTcp.
  static const QList<ConnectionMode> modes = {
      wireGuard("wg_direct", "WireGuard", WireGuardTransport::direct),
      wireGuard("wg_cdn", "WireGuard · CDN", WireGuardTransport::cdnFronting),
      vless("vless_cdn", "VLESS · CDN Front", VlessTransport::cdnFronting),
      vless("vless_reality", "VLESS · Reality", VlessTransport::tcp),
      vless("vless_direct", "VLESS · Direct TCP", VlessTransport::plainTcp),
      vless("vless_ws", "VLESS · WebSocket", VlessTransport::websocket),
      vless("vless_grpc", "VLESS · gRPC", VlessTransport::grpc),
      brelmConnect("oc_direct", "BrelmConnect", BrelmConnectTransport::direct),
      brelmConnect("oc_cdn", "BrelmConnect · CDN", BrelmConnectTransport::cdnFronting),
      ssh("ssh_direct", "SSH Tunnel", SshTransport::direct),
      ssh("ssh_ossh", "SSH · Obfuscated", SshTransport::ossh),
      ssh("ssh_ws", "SSH · WebSocket", SshTransport::osshWs),
      ssh("ssh_cdn", "SSH · CDN", SshTransport::osshCdn),
  };
  return modes;
}

}  // namespace brelmx
