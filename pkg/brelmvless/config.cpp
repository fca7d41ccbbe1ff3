#include "brelmvless/config.h"

#include <nlohmann/json.hpp>

namespace brelmvless {
namespace {

// One list of fields and keys serves both directions.
template <class Visit>
void eachField(Config& c, Visit&& v) {
  v("serverAddress", c.ServerAddress);
  v("serverPort", c.ServerPort);
  v("uuid", c.UUID);
  v("flow", c.Flow);
  v("transport", c.Transport);
  v("grpcServiceName", c.GRPCServiceName);
  v("wsPath", c.WsPath);
  v("wsHost", c.WsHost);
  v("authToken", c.AuthToken);
  v("tunnelPort", c.TunnelPort);
  v("useMimicryTunnel", c.UseMimicryTunnel);
  v("realityEnabled", c.RealityEnabled);
  v("realityPubKey", c.RealityPubKey);
  v("realitySNI", c.RealitySNI);
  v("realityShortId", c.RealityShortID);
  v("realityFingerprint", c.RealityFingerprint);
  v("mimicryEnabled", c.MimicryEnabled);
  v("mimicryType", c.MimicryType);
  v("mimicryHost", c.MimicryHost);
  v("certSpkiSha256", c.CertSpkiSha256);
  v("obfuscationLevel", c.ObfuscationLevel);
  v("timingPattern", c.TimingPattern);
  v("probeResistance", c.ProbeResistance);
  v("regionProfile", c.RegionProfile);
  v("tlsFragmentEnabled", c.TLSFragmentEnabled);
  v("tlsFragmentSize", c.TLSFragmentSize);
  v("tlsFragmentDelayMs", c.TLSFragmentDelayMs);
  v("tlsFragmentCount", c.TLSFragmentCount);
  v("domainFrontingEnabled", c.DomainFrontingEnabled);
  v("domainFrontDomain", c.DomainFrontDomain);
  v("domainFrontHost", c.DomainFrontHost);
  v("domainFrontCdn", c.DomainFrontCDN);
  v("tunFd", c.TunFD);
  v("tunMtu", c.TunMTU);
  v("dns", c.DNS);
  v("dnsOverHttps", c.DNSOverHTTPS);
  v("connectTimeout", c.ConnectTimeout);
  v("readTimeout", c.ReadTimeout);
  v("logLevel", c.LogLevel);
}

}  // namespace

void to_json(nlohmann::json& j, const Config& config) {
  j = nlohmann::json::object();
  Config copy = config;
  eachField(copy, [&j](const char* key, const auto& field) { j[key] = field; });
}

void from_json(const nlohmann::json& j, Config& config) {
  config = Config{};
  eachField(config, [&j](const char* key, auto& field) {
    if (const auto it = j.find(key); it != j.end()) it->get_to(field);
  });
}

}  // namespace brelmvless
