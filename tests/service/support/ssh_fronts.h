#pragma once

#include <memory>
#include <string>

#include "lab_host.h"
#include "ssh_server.h"

namespace brelmvpn::testing {

// The VPN server's side in front of sshd, in lab-srv: the development backend as the control
// plane (POST /ssh/connect on 8443, answering with `transport`, the keyword and sshd's
// fingerprint) and as the obfuscated SSH front on 2223, and websockify on 443 carrying WebSocket
// messages to that front.
class SshFronts {
 public:
  static constexpr const char* kKeyword = "lab obfuscation keyword";
  static constexpr int kOsshPort = 2223;

  SshFronts(const std::string& devserverBinary, const SshServer& sshd, const std::string& transport);
  ~SshFronts();
  SshFronts(const SshFronts&) = delete;
  SshFronts& operator=(const SshFronts&) = delete;

  bool ready() const { return m_ready && !m_pin.empty(); }
  // The control plane certificate's SPKI pin.
  const std::string& pin() const { return m_pin; }
  // The lab CA stands in for the system roots that the WebSocket's TLS checks.
  std::string caFile() const { return m_dir + "/state/tls/ca.pem"; }

 private:
  std::string m_dir;
  std::string m_pin;
  bool m_ready = false;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_devserver;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_websockify;
};

}  // namespace brelmvpn::testing
