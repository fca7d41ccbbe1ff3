#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lab_host.h"

namespace brelmvpn::testing {

// The devserver in lab-srv as a VPN server's HTTPS side on 8443: the control plane
// ("/wireguard/status", "/wireguard/connect", which adds peers to `wireGuardInterface` with
// `wg set`, and the sign-in API) and the upgrade tunnel bridged to UDP 51820, plus a wss CDN
// front on 8444. As the backend on 18080 it lists this server first in "/servers".
// `extraFlags` go to the devserver's command line as they are; `address` (empty: lab-srv's
// link address) is where every listener binds.
class LabVpnServer {
 public:
  static constexpr int kHttpsPort = 8443;
  static constexpr int kWssPort = 8444;

  explicit LabVpnServer(const std::string& wireGuardInterface = "wgsrv0", const std::vector<std::string>& extraFlags = {},
                        const std::string& address = {});
  ~LabVpnServer();
  LabVpnServer(const LabVpnServer&) = delete;
  LabVpnServer& operator=(const LabVpnServer&) = delete;

  // The server certificate's SPKI pin, as a connect request carries it.
  const std::string& pin() const { return m_pin; }
  std::string caFile() const { return (m_stateDir / "tls/ca.pem").string(); }
  std::string certificateFile() const { return (m_stateDir / "tls/server.pem").string(); }
  std::string keyFile() const { return (m_stateDir / "tls/server.key").string(); }
  // An access token of the demo account, signed in over the control-plane port.
  std::string signIn() const;
  // Kills the devserver at once, as a server that goes away does.
  void kill() { m_process->stop(0); }

 private:
  std::string m_address;
  std::filesystem::path m_stateDir;
  std::string m_pin;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

}  // namespace brelmvpn::testing
