#pragma once

#include <chrono>
#include <string>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// WireGuard's cross-platform text interface on the engine's Unix socket: "set=1" and "get=1"
// requests of key=value lines, each answered with "errno=N".
class WireGuardUapi {
 public:
  explicit WireGuardUapi(std::string socketPath, std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // "/var/run/wireguard/<interface>.sock", where wireguard-go listens.
  static std::string socketPathFor(const std::string& interfaceName);

  // Sends the configuration lines (each ending in a line feed).
  core::Result<void> Set(const std::string& config) const;
  // The configuration as key=value lines.
  core::Result<std::string> Get() const;
  // True once the engine answers on its socket.
  bool reachable() const;

  const std::string& socketPath() const { return m_path; }

 private:
  core::Result<std::string> exchange(const std::string& request) const;

  std::string m_path;
  std::chrono::milliseconds m_timeout;
};

// The value of the first line "key=value" of `text` for `key`, trimmed; empty when absent.
std::string uapiValue(const std::string& text, const std::string& key);

}  // namespace brelmvpn::tunnel
