#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// WireGuard's cross-platform text interface on the engine's Unix socket: "set=1" and "get=1"
// requests of key=value lines, each answered with "errno=N".
class WireGuardUapi {
 public:
  // With an `owner`, only that process may answer on the socket: a socket of that name that
  // another process holds (a second service instance, another WireGuard program) is refused
  // before anything is sent, as it would be handed this tunnel's keys.
  explicit WireGuardUapi(std::string socketPath, pid_t owner = -1,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // "/var/run/wireguard/<interface>.sock", where wireguard-go listens.
  static std::string socketPathFor(const std::string& interfaceName);

  // Sends the configuration lines (each ending in a line feed).
  core::Result<void> Set(const std::string& config) const;
  // The configuration as key=value lines.
  core::Result<std::string> Get() const;
  // True once the engine answers on its socket, false while nothing does; an error when
  // another process than the owner holds it.
  core::Result<bool> answers() const;

  const std::string& socketPath() const { return m_path; }

 private:
  core::Result<void> connectToEngine(int sock) const;
  // Fails when the socket's peer is not the owner.
  core::Result<void> checkOwner(int sock) const;
  core::Result<std::string> exchange(const std::string& request) const;

  std::string m_path;
  pid_t m_owner;
  std::chrono::milliseconds m_timeout;
};

// The value of the first line "key=value" of `text` for `key`, trimmed; empty when absent.
std::string uapiValue(const std::string& text, const std::string& key);

}  // namespace brelmvpn::tunnel
