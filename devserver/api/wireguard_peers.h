#pragma once

#include "core/command.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// The clients of a real WireGuard interface (wireguard-go or the kernel's), as a VPN server's
// control plane keeps them: each new public key becomes a peer with the next free address of
// 10.8.0.0/24 (the server holds .1), added with `wg set`. The same key keeps its address.
class WireGuardPeers {
 public:
  using Runner = std::function<CommandOutput(const std::vector<std::string>&)>;

  static constexpr int kFirstHost = 2;
  static constexpr int kLastHost = 254;

  WireGuardPeers(std::string interfaceName, Runner runner);

  // The interface's public key from `wg show`; throws a 503 HttpError when it cannot be read.
  std::string serverPublicKey() const;
  // Adds `clientPublicKey` (checked: standard base64 of 32 bytes, else a 422) and returns its
  // address; a full pool is a 503, a failing `wg set` a 502.
  std::string add(const std::string& clientPublicKey);

  static bool isPublicKey(const std::string& text);

 private:
  std::string m_interface;
  Runner m_runner;
  std::map<std::string, std::string> m_addresses;  // public key -> address
  int m_nextHost = kFirstHost;
};

}  // namespace brelmvpn::devserver
