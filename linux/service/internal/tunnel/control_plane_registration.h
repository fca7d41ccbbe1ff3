#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "internal/core/result.h"
#include "internal/tunnel/connect_config.h"
#include "internal/tunnel/control_client.h"
#include "internal/tunnel/ssh_config.h"
#include "internal/tunnel/wireguard_key_pair.h"

namespace brelmvpn::tunnel {

// What a WireGuard peer registration hands back.
struct WireGuardPeer {
  std::string ServerPublicKey;
  std::string AllocatedIP;
};

// The REST calls that make a VPN server's control plane know this client before a tunnel
// starts, at the server itself and then, when a CDN host is named, behind it. Called by the
// connect paths without the manager's lock.
class ControlPlaneRegistration {
 public:
  using KeyPairMade = std::function<void(const WireGuardKeyPair& pair)>;

  ControlPlaneRegistration() = default;
  explicit ControlPlaneRegistration(ControlClient client) : m_client(client) {}

  // Fetches the server's key, makes a new client key pair (handed to `keyPairMade` as soon as
  // it exists) and registers its public key. Only a 2xx JSON object counts at either step.
  core::Result<WireGuardPeer> registerWireGuardPeer(const std::string& host, std::int64_t httpsPort,
                                                    const std::string& accessToken, const std::string& cdnHost,
                                                    const std::string& pin, const KeyPairMade& keyPairMade) const;
  // Opens an SSH session and returns the SSH engine's settings.
  core::Result<SSHConfig> registerSSHSession(const std::string& address, std::int64_t httpsPort,
                                             const std::string& accessToken, const ConnectConfig& config) const;

  // "https://host:port", then "https://cdnHost/api/v2/connect" when a CDN host is named.
  static std::vector<std::string> baseList(const std::string& host, std::int64_t port, const std::string& cdnHost);
  static bool isCDNBase(const std::string& base);

 private:
  ControlClient m_client;
};

}  // namespace brelmvpn::tunnel
