#include "core/constants/vpn_protocols.h"

#include <array>

namespace brelmx {

namespace {

template <typename E>
struct ProtocolEntry {
  E value;
  const char* identifier;  // the value's own name, for the text form
  const char* name;
  const char* wire;
  bool available;
};

template <typename E, std::size_t N>
const ProtocolEntry<E>& entryOf(const std::array<ProtocolEntry<E>, N>& table, E value) {
  for (const ProtocolEntry<E>& e : table) {
    if (e.value == value) return e;
  }
  return table.front();  // unreachable: every value has its row
}

template <typename E, std::size_t N>
std::array<E, N> valuesOf(const std::array<ProtocolEntry<E>, N>& table) {
  std::array<E, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = table[i].value;
  return values;
}

QString textFormOf(const char* enumName, const char* identifier) {
  return QString::fromUtf8(enumName) + QLatin1Char('.') + QString::fromUtf8(identifier);
}

constexpr std::array<ProtocolEntry<VPNProtocol>, 6> kProtocols{{
    {VPNProtocol::auto_, "auto", "Auto", "auto", true},
    {VPNProtocol::wireguard, "wireguard", "WireGuard", "wireguard", true},
    {VPNProtocol::vless, "vless", "VLESS", "vless", true},
    {VPNProtocol::brelmconnect, "brelmconnect", "BrelmConnect", "brelmconnect", true},
    {VPNProtocol::ssh, "ssh", "SSH Tunnel", "ssh", false},
    {VPNProtocol::brelmx, "brelmx", "BrelmX Native", "brelmx", false},
}};

constexpr std::array<ProtocolEntry<VlessTransport>, 7> kVless{{
    {VlessTransport::tcp, "tcp", "TCP + Reality", "tcp", true},
    {VlessTransport::plainTcp, "plainTcp", "Direct TCP", "plain_tcp", true},
    {VlessTransport::websocket, "websocket", "WebSocket", "ws", true},
    {VlessTransport::grpc, "grpc", "gRPC", "grpc", true},
    {VlessTransport::http2, "http2", "HTTP/2", "h2", false},
    {VlessTransport::cdnFronting, "cdnFronting", "CDN (auto)", "cdn_ws", true},
    {VlessTransport::arvanCdn, "arvanCdn", "CDN (auto)", "cdn_ws", true},
}};

constexpr std::array<ProtocolEntry<WireGuardTransport>, 3> kWireGuard{{
    {WireGuardTransport::direct, "direct", "Direct UDP", "direct", true},
    {WireGuardTransport::cdnFronting, "cdnFronting", "CDN (auto)", "cdn_ws", true},
    {WireGuardTransport::arvanCdn, "arvanCdn", "CDN (auto)", "cdn_ws", true},
}};

constexpr std::array<ProtocolEntry<BrelmConnectTransport>, 3> kBrelmConnect{{
    {BrelmConnectTransport::direct, "direct", "Direct HTTPS", "direct", true},
    {BrelmConnectTransport::cdnFronting, "cdnFronting", "CDN (auto)", "cdn_ws", true},
    {BrelmConnectTransport::arvanCdn, "arvanCdn", "CDN (auto)", "cdn_ws", true},
}};

constexpr std::array<ProtocolEntry<SshTransport>, 5> kSsh{{
    {SshTransport::direct, "direct", "Direct SSH", "ssh", true},
    {SshTransport::ossh, "ossh", "Obfuscated SSH", "ossh", true},
    {SshTransport::osshWs, "osshWs", "OSSH + WebSocket", "ossh_ws", true},
    {SshTransport::osshCdn, "osshCdn", "OSSH + CDN (auto)", "ossh_cdn", true},
    {SshTransport::osshArvan, "osshArvan", "OSSH + CDN (auto)", "ossh_cdn", true},
}};

const auto kProtocolValues = valuesOf(kProtocols);
const auto kVlessValues = valuesOf(kVless);
const auto kWireGuardValues = valuesOf(kWireGuard);
const auto kBrelmConnectValues = valuesOf(kBrelmConnect);
const auto kSshValues = valuesOf(kSsh);

}  // namespace

std::span<const VPNProtocol> allVpnProtocols() { return kProtocolValues; }
QString name(VPNProtocol protocol) { return QString::fromUtf8(entryOf(kProtocols, protocol).name); }
QString wireText(VPNProtocol protocol) { return QString::fromUtf8(entryOf(kProtocols, protocol).wire); }
bool isAvailable(VPNProtocol protocol) { return entryOf(kProtocols, protocol).available; }
QString textForm(VPNProtocol protocol) { return textFormOf("VPNProtocol", entryOf(kProtocols, protocol).identifier); }

std::span<const VlessTransport> allVlessTransports() { return kVlessValues; }
QString name(VlessTransport transport) { return QString::fromUtf8(entryOf(kVless, transport).name); }
QString apiValue(VlessTransport transport) { return QString::fromUtf8(entryOf(kVless, transport).wire); }
bool isAvailable(VlessTransport transport) { return entryOf(kVless, transport).available; }
QString textForm(VlessTransport transport) { return textFormOf("VlessTransport", entryOf(kVless, transport).identifier); }

std::span<const WireGuardTransport> allWireGuardTransports() { return kWireGuardValues; }
QString name(WireGuardTransport transport) { return QString::fromUtf8(entryOf(kWireGuard, transport).name); }
QString apiValue(WireGuardTransport transport) { return QString::fromUtf8(entryOf(kWireGuard, transport).wire); }
QString textForm(WireGuardTransport transport) {
  return textFormOf("WireGuardTransport", entryOf(kWireGuard, transport).identifier);
}

std::span<const BrelmConnectTransport> allBrelmConnectTransports() { return kBrelmConnectValues; }
QString name(BrelmConnectTransport transport) { return QString::fromUtf8(entryOf(kBrelmConnect, transport).name); }
QString apiValue(BrelmConnectTransport transport) { return QString::fromUtf8(entryOf(kBrelmConnect, transport).wire); }
QString textForm(BrelmConnectTransport transport) {
  return textFormOf("BrelmConnectTransport", entryOf(kBrelmConnect, transport).identifier);
}

std::span<const SshTransport> allSshTransports() { return kSshValues; }
QString name(SshTransport transport) { return QString::fromUtf8(entryOf(kSsh, transport).name); }
QString apiValue(SshTransport transport) { return QString::fromUtf8(entryOf(kSsh, transport).wire); }
QString textForm(SshTransport transport) { return textFormOf("SshTransport", entryOf(kSsh, transport).identifier); }

QString canonicalWireProtocol(const QString& text) {
  const QString word = text.trimmed().toLower();
  if (word == QLatin1String("ssh tunnel") || word == QLatin1String("sshtunnel")) return QStringLiteral("ssh");
  if (word == QLatin1String("brelmx native")) return QStringLiteral("brelmx");
  return word;
}

}  // namespace brelmx
