#pragma once

#include <openssl/ssl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::mimicry {

// Client TLS settings over an OpenSSL SSL_CTX: versions, cipher suites and ALPN in order,
// the server name to send, and the certificate check (SPKI pin, or system roots for the
// host actually dialled).
class TLSConfig {
 public:
  static core::Result<TLSConfig> create(const std::string& serverName, const std::string& verifyHost,
                                        const std::string& spkiPin, std::uint16_t minVersion,
                                        std::uint16_t maxVersion, const std::vector<std::uint16_t>& cipherSuites,
                                        const std::vector<std::string>& alpn);

  SSL_CTX* context() const { return m_ctx.get(); }
  const std::string& serverName() const { return m_serverName; }
  const std::string& verifyHost() const { return m_verifyHost; }
  const std::string& spkiPin() const { return m_pin; }

  // A new client connection state (owned by the caller) with the server name and the
  // certificate check set.
  core::Result<SSL*> newConnection() const;
  // Why the certificate check of that connection failed; empty when it did not.
  static std::string verifyFailure(const SSL* ssl);
  // Standard base64 of the SHA-256 of the certificate's SubjectPublicKeyInfo.
  static std::string spkiSha256(X509* cert);

 private:
  std::shared_ptr<SSL_CTX> m_ctx;
  std::string m_serverName;
  std::string m_verifyHost;
  std::string m_pin;
};

}  // namespace brelmvpn::mimicry
