#include "internal/tunnel/fingerprint_tls_conn.h"

#include "browsertls/fingerprint.h"

namespace brelmvpn::tunnel {

browsertls::ClientConfig fingerprintClientConfig(const FingerprintTLSOptions& options) {
  browsertls::ClientConfig config;
  config.helloTemplate =
      browsertls::ClientHelloTemplate::forFingerprint(browsertls::MimicryFingerprint(options.profileName));
  config.serverName = options.sni;
  config.certificates.pinSha256 = options.spkiPin;
  config.certificates.verifyName = options.verifyHost;
  config.sessions = &browsertls::SessionCache::process();
  return config;
}

core::Error fingerprintHandshakeError(const FingerprintTLSOptions& options, const std::string& cause) {
  const std::string profile = options.profileName.empty() ? "default" : options.profileName;
  return core::Error("TLS handshake (profile " + profile + ", fingerprint " +
                     browsertls::fingerprintName(browsertls::MimicryFingerprint(options.profileName)) + "): " + cause);
}

}  // namespace brelmvpn::tunnel
