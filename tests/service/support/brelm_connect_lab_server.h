#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "lab_host.h"

namespace brelmvpn::testing {

// The devserver in lab-srv as a BrelmConnect server: the upgrade tunnel on 8443 and the CSTP
// port on 8446 (cookie kCookie, address 10.9.0.2, DNS 10.9.0.1), both over a server TUN
// device 10.9.0.1/24 that answers pings. `address` (empty: lab-srv's link address) is where
// both listen.
class BrelmConnectLabServer {
 public:
  static constexpr int kHttpsPort = 8443;
  static constexpr int kCstpPort = 8446;
  static constexpr const char* kCookie = "lab-cstp-cookie";
  static constexpr const char* kTunnelAddress = "10.9.0.1";

  explicit BrelmConnectLabServer(const std::string& address = {});
  ~BrelmConnectLabServer();
  BrelmConnectLabServer(const BrelmConnectLabServer&) = delete;
  BrelmConnectLabServer& operator=(const BrelmConnectLabServer&) = delete;

  // The server certificate's SPKI pin, as a connect request carries it; empty when the server
  // did not come up.
  const std::string& pin() const { return m_pin; }
  // Kills the devserver at once, as a server that goes away does.
  void kill();

 private:
  std::filesystem::path m_stateDir;
  std::string m_pin;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

}  // namespace brelmvpn::testing
