#pragma once

#include <memory>
#include <string>

#include "lab_host.h"

namespace brelmvpn::testing {

// Debian's OpenSSH server in lab-srv with the test user "tunnel". The user exists only inside
// sshd's private mount namespace, where files of the run are bound over /etc/passwd, /etc/shadow
// and /etc/group (the machine's own users stay untouched), and so does a /dev/net/tun the user
// may open. Its password is given, its forced command is ssh_tunnel_peer on the TUN device
// "sshsrv0" with 10.12.0.1/24, and the host key is an ed25519 key made for the run.
class SshServer {
 public:
  // With `tunnelClientKey` (an OpenSSH public key line) the user may also log in with that key
  // and forward OpenSSH's own point-to-point tunnel (`ssh -w 5:5`) to the device "tun5" of
  // lab-srv with 10.13.0.1, peer 10.13.0.2: the reference the SSH bench measures us against.
  SshServer(const std::string& peerProgram, const std::string& password, int port,
            const std::string& tunnelClientKey = "");
  ~SshServer();
  SshServer(const SshServer&) = delete;
  SshServer& operator=(const SshServer&) = delete;

  // The host key's fingerprint as `ssh-keygen -l -E sha256` prints it ("SHA256:…").
  const std::string& fingerprint() const { return m_fingerprint; }
  int port() const { return m_port; }
  static constexpr const char* kOpenSshTunnelDevice = "tun5";
  static constexpr const char* kOpenSshTunnelAddress = "10.13.0.1";
  static constexpr const char* kOpenSshTunnelPeer = "10.13.0.2";
  // The test user's password from now on (a VPN server takes the user's access token).
  void setPassword(const std::string& password) const;
  // sshd's own log lines so far.
  std::string log() const;

 private:
  std::string m_dir;
  std::string m_fingerprint;
  int m_port;
  bool m_openSshTunnel = false;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

}  // namespace brelmvpn::testing
