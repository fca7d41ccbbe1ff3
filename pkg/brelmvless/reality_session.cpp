#include "brelmvless/reality_session.h"

#include <algorithm>
#include <exception>

#include "browsertls/client_hello_template.h"
#include "brelmvless/reality_auth.h"

namespace brelmvless {

Result<RealitySession> RealitySession::prepare(const Config& config) {
  RealitySession session(config.RealitySNI, config.RealityFingerprint);
  auto key = decodeRealityPublicKey(config.RealityPubKey);
  if (!key) return key.error();
  session.m_serverKey = key.value();
  auto shortId = parseShortID(config.RealityShortID);
  if (!shortId) return shortId.error().wrapped("reality: parse short id");
  std::copy(shortId.value().begin(), shortId.value().end(), session.m_shortId.begin());
  if (config.RealitySNI.empty()) return Error("reality: empty SNI");
  if (!isValidServerName(config.RealitySNI)) return Error("reality: SNI is not a valid host name");
  return session;
}

Result<browsertls::ClientConfig> RealitySession::tlsConfig() const {
  browsertls::ClientConfig tls;
  tls.serverName = m_serverName;
  tls.certificates.verifyChain = false;
  try {
    tls.helloTemplate = browsertls::ClientHelloTemplate::forFingerprint(getClientHelloID(m_fingerprint));
  } catch (const std::exception& e) {
    return Error(std::string("reality: build ClientHello: ") + e.what());
  }
  return tls;
}

Status RealitySession::arm(browsertls::ClientEngine& engine, std::uint32_t unixTime) {
  // Runs while the Certificate message is read; the proof only sets `verified`, so a server
  // without it still completes TLS and is refused afterwards, as a plain client would leave.
  engine.setCertificateCallback([this](const std::vector<X509*>& chain) -> std::string {
    if (!chain.empty() && isRealitySigned(chain.front(), m_authKey)) m_verified = true;
    return {};
  });
  auto authKey = sealSessionId(engine.hello(), m_serverKey, m_shortId, unixTime, m_fingerprint);
  if (!authKey) return authKey.error();
  m_authKey = std::move(authKey.value());
  return success();
}

Status RealitySession::verdict() const {
  if (!m_verified) {
    return Error(
        "reality: server did not return a Reality-signed certificate (auth/short_id/pub_key mismatch or non-Reality "
        "server)");
  }
  return success();
}

}  // namespace brelmvless
