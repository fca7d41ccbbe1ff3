#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace brelmx {

// What the background traffic check shows: pending and verifying are set by the connection
// engine, the other three come from a result.
enum class VerificationStatus { pending, verifying, verified, partial, failed };

// Whether a tunnel the native side reports as up really carries traffic, and through itself.
struct TrafficVerificationResult {
  bool success = false;
  // The public address seen from the client; none when no echo service answered.
  std::optional<QString> vpnIp;
  bool dns = false;
  bool http = false;
  std::optional<QString> error;
  std::chrono::milliseconds duration{0};
  // Country code of vpnIp as the geo-IP service gives it.
  std::optional<QString> country;
  // true: the public address is the server's own; false: it lies in another country than the
  // expected one; none: undecided.
  std::optional<bool> routesThroughVpn;

  static TrafficVerificationResult failed(std::chrono::milliseconds duration, QString error);
  static TrafficVerificationResult timeout(std::chrono::milliseconds duration);

  // verified when success, dns and http all hold; partial when dns or http does; else failed.
  VerificationStatus status() const;
  QString toString() const;
};

}  // namespace brelmx
