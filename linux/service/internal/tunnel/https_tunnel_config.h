#pragma once

#include <cstdint>
#include <string>

#include "internal/tunnel/fragment_config.h"

namespace brelmvpn::tunnel {

// Settings of one HTTPS upgrade tunnel, filled by the WireGuard and BrelmConnect connect paths.
struct HttpsTunnelConfig {
  std::string ServerAddress;  // host or address without port; also the Host header and default SNI
  std::int64_t ServerPort = 0;  // TCP port of the direct connection
  std::string AuthToken;        // bearer token of the upgrade request
  std::string RefreshToken;     // carried, not sent
  std::string MimicryProfile;
  std::string InnerProtocol;    // "wireguard" or "brelmconnect", sent as X-VPN-Type
  std::string ClientPublicKey;  // standard base64; sent when not empty
  std::string AllocatedIP;      // sent when not empty
  std::string TunnelEndpoint;   // request path; empty means "/vpn/tunnel"
  bool CdnFronting = false;
  std::string CdnHost;
  std::string CdnPath;
  FragmentConfig Fragment;
  std::string CertSpkiSha256;  // base64 SHA-256 of the leaf's SubjectPublicKeyInfo; empty: system roots

  bool operator==(const HttpsTunnelConfig&) const = default;
};

}  // namespace brelmvpn::tunnel
