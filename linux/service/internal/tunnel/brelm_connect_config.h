#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "internal/tunnel/fragment_config.h"

namespace brelmvpn::tunnel {

// Settings of one BrelmConnect session, over the HTTPS tunnel or in direct CSTP mode.
struct BrelmConnectConfig {
  std::string ServerEndpoint;  // host, no port
  std::int64_t CstpPort = 0;
  std::int64_t DtlsPort = 0;
  std::string Username;  // "jwt"
  std::string Password;  // the session password, else the access token; sent as the webvpn cookie
  bool UseDTLS = false;
  bool FIPSEnabled = false;
  bool IPv6Enabled = false;
  bool EnablePadding = false;
  bool UseTcpTunnel = false;  // true when the HTTPS tunnel carries the packets
  std::string AuthToken;
  std::string RefreshToken;
  std::string MimicryProfile;
  std::string AllocatedIP;  // dotted IPv4, optionally with "/prefix"
  std::string GatewayIPv4;
  std::vector<std::string> DNS;
  bool CdnFronting = false;
  std::string CdnHost;
  std::string CdnPath;
  FragmentConfig Fragment;
  std::string CertSpkiSha256;

  bool operator==(const BrelmConnectConfig&) const = default;
};

}  // namespace brelmvpn::tunnel
