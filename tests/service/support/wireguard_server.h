#pragma once

#include <memory>
#include <string>

#include "lab_host.h"

namespace brelmvpn::testing {

// A real WireGuard peer in lab-srv: wireguard-go on "wgsrv0" with 10.8.0.1/24, listening on UDP
// 51820, configured with `wg set` to accept one client key at 10.8.0.2/32, or none when the
// key is empty (the control plane then adds its clients).
class WireGuardServer {
 public:
  explicit WireGuardServer(const std::string& clientPublicKey = {});
  ~WireGuardServer();
  WireGuardServer(const WireGuardServer&) = delete;
  WireGuardServer& operator=(const WireGuardServer&) = delete;

  const std::string& publicKey() const { return m_publicKey; }
  // Adds another client, as the control plane's registration does.
  void addPeer(const std::string& clientPublicKey, const std::string& allowedIP) const;
  // `wg show wgsrv0 allowed-ips`: one "key<TAB>addresses" line per peer.
  std::string allowedIPs() const;
  // What wireguard-go printed so far.
  std::string log() const;

 private:
  std::string m_publicKey;
  std::string m_keyFile;
  std::string m_logFile;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

}  // namespace brelmvpn::testing
