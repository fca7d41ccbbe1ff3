#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace brelmvless {

// The library's one settings record. Zero values keep the optional transports off; readers apply
// their own defaults to zero or negative values.
struct Config {
  std::string ServerAddress;
  std::int64_t ServerPort = 0;
  std::string UUID;
  std::string Flow;
  std::string Transport;
  std::string GRPCServiceName;
  std::string WsPath;
  std::string WsHost;
  std::string AuthToken;
  std::int64_t TunnelPort = 0;
  bool UseMimicryTunnel = false;
  bool RealityEnabled = false;
  std::string RealityPubKey;
  std::string RealitySNI;
  std::string RealityShortID;
  std::string RealityFingerprint;
  bool MimicryEnabled = false;
  std::string MimicryType;
  std::string MimicryHost;
  // Standard base64 of SHA-256 over the server certificate's SubjectPublicKeyInfo: the key the
  // TLS transports accept when the name they send is not one the server holds a certificate for.
  std::string CertSpkiSha256;
  std::string ObfuscationLevel;
  std::string TimingPattern;
  bool ProbeResistance = false;
  std::string RegionProfile;
  bool TLSFragmentEnabled = false;
  std::int64_t TLSFragmentSize = 0;
  std::int64_t TLSFragmentDelayMs = 0;
  std::int64_t TLSFragmentCount = 0;
  bool DomainFrontingEnabled = false;
  std::string DomainFrontDomain;
  std::string DomainFrontHost;
  std::string DomainFrontCDN;
  std::int64_t TunFD = 0;
  std::int64_t TunMTU = 0;
  std::string DNS;
  bool DNSOverHTTPS = false;
  std::int64_t ConnectTimeout = 0;  // seconds
  std::int64_t ReadTimeout = 0;
  std::string LogLevel;

  // The MTU of the device and the stack: TunMTU, or 1500 when it is 0 or less.
  std::int64_t effectiveMtu() const { return TunMTU > 0 ? TunMTU : 1500; }
};

// The record under its JSON keys (serverAddress, serverPort, uuid, ...). Reading takes the keys
// that are present and leaves the others at their zero values; a key of the wrong type throws.
void to_json(nlohmann::json& j, const Config& config);
void from_json(const nlohmann::json& j, Config& config);

}  // namespace brelmvless
