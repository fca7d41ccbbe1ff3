#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "internal/core/result.h"
#include "internal/mimicry/tls_config.h"

namespace brelmvpn::mimicry {

// How the TLS connection and the opening HTTP request of a tunnel should look.
struct Profile {
  std::string Name;
  std::string DisplayName;
  std::string ServerName;  // empty for the generic profile: the server's own address is sent
  std::vector<std::string> ALPN;
  std::vector<std::uint16_t> CipherSuites;
  std::uint16_t MinTLSVersion = 0x0303;
  std::uint16_t MaxTLSVersion = 0x0304;
  std::string UserAgent;
  std::string Accept;
  std::string AcceptLanguage;
  std::string AcceptEncoding;
  std::map<std::string, std::string> CustomHeaders;
  std::vector<std::string> TargetRegions;

  // Standard OpenSSL client settings for the VPN server at `serverAddress`. With a pin the
  // leaf key must match it and names are not compared; without one the chain must verify
  // against the system roots for `serverAddress`. The imitated server name never changes
  // what is checked.
  core::Result<TLSConfig> GetTLSConfig(const std::string& serverAddress, const std::string& certPin) const;
  // A new table of request headers; the caller owns it.
  std::map<std::string, std::string> GenerateHeaders() const;
};

// The profile of that name (exact match); any other name, "none" and "" included, gives
// the generic "https" profile.
const Profile& GetProfile(const std::string& name);
// The names in the table, in byte order.
std::vector<std::string> ProfileNames();

// One of "no-cache", "max-age=0", "no-store", "no-cache, no-store", at random.
std::string randomCacheControl();

}  // namespace brelmvpn::mimicry
