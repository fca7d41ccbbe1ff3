#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "internal/core/result.h"
#include "internal/tunnel/fragment_config.h"

namespace brelmvpn::tunnel {

// Protocol values: "wireguard", "vless", "brelmconnect", "ssh" (matched exactly by Connect).
using Protocol = std::string;

// The connect request's payload as the service reads it.
struct ConnectConfig {
  std::string Protocol;  // a Protocol value
  std::string ServerAddress;
  std::int64_t ServerPort = 0;
  std::string MimicryProfile;
  std::string AccessToken;
  std::string Password;
  std::string RefreshToken;
  std::string PrivateKey;
  std::string PublicKey;
  std::string ServerPublicKey;
  std::string AllocatedIP;
  std::vector<std::string> DNS;
  std::int64_t MTU = 0;
  std::int64_t MtuOverride = 0;
  std::string UUID;
  bool RealityEnabled = false;
  std::string RealityPublicKey;
  std::string RealitySNI;
  std::string RealityShortID;
  std::string Flow;
  std::string Fingerprint;
  std::string Transport;
  std::string WSPath;
  std::string WSHost;
  std::string GRPCServiceName;
  bool MimicryEnabled = false;
  bool UseMimicryTunnel = false;
  std::int64_t TunnelPort = 0;
  std::int64_t CstpPort = 0;
  std::int64_t DtlsPort = 0;
  bool UseDTLS = false;
  bool FIPSEnabled = false;
  bool IPv6Enabled = false;
  bool EnablePadding = false;
  bool UseHttpsTunnel = false;
  std::int64_t HttpsPort = 0;
  bool BridgeMode = false;
  std::string BridgeServer;
  std::string ExitServerID;
  bool KillSwitch = false;
  bool SplitTunnel = false;
  bool AllowLAN = false;
  bool CdnFronting = false;
  std::string CdnHost;
  std::string CdnPath;
  std::string CertSpkiSha256;
  std::int64_t SSHPort = 0;
  std::int64_t OSSHPort = 0;
  bool OSSHEnabled = false;
  std::string OSSHKeyword;
  std::string SSHTransport;
  bool FragmentEnabled = false;
  std::string FragmentMode;
  std::int64_t FragmentFirstChunk = 0;
  std::int64_t FragmentMinChunk = 0;
  std::int64_t FragmentMaxChunk = 0;
  std::int64_t FragmentMinDelay = 0;
  std::int64_t FragmentMaxDelay = 0;
  bool TcpSplitEnabled = false;
  std::int64_t TcpSegmentSize = 0;

  // The fragmentation settings this configuration asks for; off whenever CDN fronting is on.
  FragmentConfig GetFragmentConfig() const;
};

// Copies the alias keys into `table` (which it changes), reads the table into a new record
// with strict types and case-insensitive keys (keys in byte order, the last match wins),
// then fills the defaults.
core::Result<ConnectConfig> ParseConnectConfig(nlohmann::json& table);

}  // namespace brelmvpn::tunnel
