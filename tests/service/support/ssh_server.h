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
  SshServer(const std::string& peerProgram, const std::string& password, int port);
  ~SshServer();
  SshServer(const SshServer&) = delete;
  SshServer& operator=(const SshServer&) = delete;

  // The host key's fingerprint as `ssh-keygen -l -E sha256` prints it ("SHA256:…").
  const std::string& fingerprint() const { return m_fingerprint; }
  int port() const { return m_port; }
  // The test user's password from now on (a VPN server takes the user's access token).
  void setPassword(const std::string& password) const;
  // sshd's own log lines so far.
  std::string log() const;

 private:
  std::string m_dir;
  std::string m_fingerprint;
  int m_port;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

}  // namespace brelmvpn::testing
