#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brelmvpn::tunnel {

// Settings of one SSH ip-tunnel session, built from the control plane's answer.
struct SSHConfig {
  std::string ServerEndpoint;  // the server's address, already resolved
  std::int64_t Port = 0;       // plain SSH; 0 stands for 2222
  std::int64_t OSSHPort = 0;
  std::string AuthToken;  // the SSH password
  std::string Transport;  // "ssh", "ossh", "ossh_ws" or "ossh_cdn"
  bool OSSHEnabled = false;
  std::string OSSHKeyword;
  std::string AllocatedIP;  // optionally with "/prefix"
  std::vector<std::string> DNS;
  std::int64_t MTU = 0;  // 0 stands for 1400
  std::string MimicryProfile;
  std::string CdnHost;
  std::string CdnPath;
  std::string HostKeyFingerprint;  // the only host key the engine accepts

  bool operator==(const SSHConfig&) const = default;
};

}  // namespace brelmvpn::tunnel
