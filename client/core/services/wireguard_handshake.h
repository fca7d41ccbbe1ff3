#pragma once

#include <QVariantMap>
#include <chrono>
#include <optional>

namespace brelmx {

// WireGuard rejects a session's keys this long after its handshake (REJECT_AFTER_TIME); while
// the server answers, the tunnel's keepalives bring a new handshake every two minutes.
inline constexpr std::chrono::seconds kWireGuardRejectAfter{180};

// The service status's "lastHandshakeAge"; none when it reports none or no whole number.
std::optional<std::chrono::seconds> latestHandshakeAge(const QVariantMap& status);

// True when the tunnel carries no traffic: its latest handshake is older than its keys live.
// No age decides nothing.
bool handshakeTooOld(std::optional<std::chrono::seconds> age);

}  // namespace brelmx
