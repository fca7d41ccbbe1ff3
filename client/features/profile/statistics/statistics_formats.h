#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "data/models/brelm_connect_transport.h"
#include "data/models/fragment_config.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The statistics screen's number texts and value names. Units step by 1024; digits follow the
// language (Persian and Arabic-Indic digits in those two).
namespace statistics {

QString formatBps(double bytesPerSecond, const QString& language, const l10n::AppLocalizations& t);
QString formatBytes(qint64 bytes, const QString& language, const l10n::AppLocalizations& t);
QString formatDuration(std::chrono::milliseconds duration, const QString& language, const l10n::AppLocalizations& t);
// "87ms", or "-" without a latency.
QString latencyText(std::optional<int> latencyMs, const QString& language, const l10n::AppLocalizations& t);
// "success", "accent", "danger" or "muted" (no latency).
QString latencyRole(std::optional<int> latencyMs);
// The speed bar's fill, 0 … 1, from the rate itself: the unit words differ between languages.
double speedFill(double bytesPerSecond);
// The two regional-indicator symbols of a two-letter code; "" for any other length.
QString countryFlag(const QString& code);
// The localised name of the 25 codes of the screen's table; any other code as it was given.
QString countryName(const QString& code, const l10n::AppLocalizations& t);

// The transports of the four protocols, as the connection provider holds them.
struct Transports {
  WireGuardTransport wireguard = WireGuardTransport::direct;
  VlessTransport vless = VlessTransport::tcp;
  BrelmConnectTransport brelmconnect = BrelmConnectTransport::direct;
  SshTransport ssh = SshTransport::direct;
};

struct ProtocolNames {
  QString protocol;
  // "auto" names its cipher only while connected; "" then stands for the localised "None", as
  // for VLESS over plain TCP, which carries the traffic unencrypted.
  QString encryption;
};
// VLESS's encryption is its transport's: REALITY's TLS 1.3 with Vision, TLS 1.3 for WebSocket,
// gRPC and the CDN, none for plain TCP.
ProtocolNames protocolNames(VPNProtocol protocol, bool connected, const Transports& transports);
// Whether the road shapes its traffic after the mimicry profile: VLESS only inside REALITY (the
// profile picks the browser and the cover site); every other protocol's tunnel carries it.
bool appliesDisguise(VPNProtocol protocol, const Transports& transports);
// The current protocol's transport name; "" for "auto" and "brelmx", which have none.
QString transportName(VPNProtocol protocol, const Transports& transports);
// "Off" … "Aggressive"; "" (the localised "None") without fragmentation.
QString fragmentationName(const std::optional<FragmentConfig>& config);

}  // namespace statistics

}  // namespace brelmx
