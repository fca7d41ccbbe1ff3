#include "internal/mimicry/tls_config.h"

#include <arpa/inet.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/sha.h>
#include <openssl/x509v3.h>

#include <mutex>

#include "internal/core/base64.h"

namespace brelmvpn::mimicry {
namespace {

void freeString(void*, void* ptr, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<std::string*>(ptr); }

// The pin lives with the SSL_CTX, the failure text with each SSL, so either outlives the
// TLSConfig object that made it.
int pinIndex() {
  static const int index = CRYPTO_get_ex_new_index(CRYPTO_EX_INDEX_SSL_CTX, 0, nullptr, nullptr, nullptr, freeString);
  return index;
}

int failureIndex() {
  static const int index = CRYPTO_get_ex_new_index(CRYPTO_EX_INDEX_SSL, 0, nullptr, nullptr, nullptr, freeString);
  return index;
}

void setFailure(SSL* ssl, const std::string& text) {
  delete static_cast<std::string*>(SSL_get_ex_data(ssl, failureIndex()));
  SSL_set_ex_data(ssl, failureIndex(), new std::string(text));
}

std::string sslError(const std::string& step) {
  const unsigned long code = ERR_get_error();
  char buf[256] = "unknown error";
  if (code) ERR_error_string_n(code, buf, sizeof buf);
  ERR_clear_error();
  return step + ": " + buf;
}

bool isIPLiteral(const std::string& host) {
  unsigned char buf[16];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

// "host:port" and "[v6]:port" to the host alone; a bare IPv6 literal stays as it is.
std::string hostOnly(const std::string& address) {
  if (!address.empty() && address.front() == '[') {
    const auto close = address.find(']');
    return close == std::string::npos ? address : address.substr(1, close - 1);
  }
  const auto colon = address.find(':');
  if (colon != std::string::npos && address.find(':', colon + 1) == std::string::npos) return address.substr(0, colon);
  return address;
}

int verifyWithPin(X509_STORE_CTX* store, void*) {
  SSL* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  const auto* pin = static_cast<const std::string*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), pinIndex()));
  if (!pin || pin->empty()) {
    const int ok = X509_verify_cert(store);
    if (ok != 1) {
      setFailure(ssl, std::string("certificate verify failed: ") +
                          X509_verify_cert_error_string(X509_STORE_CTX_get_error(store)));
    }
    return ok;
  }
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  if (!leaf) {
    setFailure(ssl, "no server certificate presented");
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  }
  const std::string got = TLSConfig::spkiSha256(leaf);
  if (got.size() != pin->size() || CRYPTO_memcmp(got.data(), pin->data(), got.size()) != 0) {
    setFailure(ssl, "server cert SPKI does not match pinned fingerprint");
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  }
  return 1;
}

}  // namespace

std::string TLSConfig::spkiSha256(X509* cert) {
  unsigned char* der = nullptr;
  const int len = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), &der);
  if (len <= 0) return {};
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(der, static_cast<std::size_t>(len), digest);
  OPENSSL_free(der);
  return core::base64StdEncode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

core::Result<TLSConfig> TLSConfig::create(const std::string& serverName, const std::string& verifyHost,
                                          const std::string& spkiPin, std::uint16_t minVersion,
                                          std::uint16_t maxVersion, const std::vector<std::uint16_t>& cipherSuites,
                                          const std::vector<std::string>& alpn) {
  std::shared_ptr<SSL_CTX> ctx(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
  if (!ctx) return core::Error(sslError("tls context"));
  SSL_CTX_set_min_proto_version(ctx.get(), minVersion);
  SSL_CTX_set_max_proto_version(ctx.get(), maxVersion);

  // Map the codes to OpenSSL's names through its own table; unknown codes are skipped.
  std::unique_ptr<SSL, decltype(&SSL_free)> probe(SSL_new(ctx.get()), SSL_free);
  std::string tls13;
  std::string tls12;
  for (std::uint16_t code : cipherSuites) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xff)};
    const SSL_CIPHER* cipher = SSL_CIPHER_find(probe.get(), bytes);
    if (!cipher) continue;
    if (code >> 8 == 0x13) {
      tls13 += (tls13.empty() ? "" : ":") + std::string(SSL_CIPHER_get_name(cipher));
    } else {
      tls12 += (tls12.empty() ? "" : ":") + std::string(SSL_CIPHER_get_name(cipher));
    }
  }
  probe.reset();
  if (!tls13.empty() && SSL_CTX_set_ciphersuites(ctx.get(), tls13.c_str()) != 1) {
    return core::Error(sslError("tls 1.3 cipher suites"));
  }
  if (!tls12.empty() && SSL_CTX_set_cipher_list(ctx.get(), tls12.c_str()) != 1) {
    return core::Error(sslError("tls cipher suites"));
  }

  std::string wire;
  for (const auto& proto : alpn) {
    if (proto.empty() || proto.size() > 255) continue;
    wire += static_cast<char>(proto.size());
    wire += proto;
  }
  if (!wire.empty() &&
      SSL_CTX_set_alpn_protos(ctx.get(), reinterpret_cast<const unsigned char*>(wire.data()),
                              static_cast<unsigned int>(wire.size())) != 0) {
    return core::Error(sslError("tls alpn"));
  }

  if (spkiPin.empty() && SSL_CTX_set_default_verify_paths(ctx.get()) != 1) {
    return core::Error(sslError("tls system roots"));
  }
  SSL_CTX_set_ex_data(ctx.get(), pinIndex(), new std::string(spkiPin));
  SSL_CTX_set_cert_verify_callback(ctx.get(), verifyWithPin, nullptr);
  SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);

  TLSConfig config;
  config.m_ctx = std::move(ctx);
  config.m_serverName = serverName;
  config.m_verifyHost = hostOnly(verifyHost);
  config.m_pin = spkiPin;
  return config;
}

core::Result<SSL*> TLSConfig::newConnection() const {
  SSL* ssl = SSL_new(m_ctx.get());
  if (!ssl) return core::Error(sslError("tls connection"));
  // RFC 6066 allows no address literal as server name; such a name is simply not sent.
  if (!m_serverName.empty() && !isIPLiteral(m_serverName)) SSL_set_tlsext_host_name(ssl, m_serverName.c_str());
  if (m_pin.empty()) {
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    const bool ok = isIPLiteral(m_verifyHost) ? X509_VERIFY_PARAM_set1_ip_asc(param, m_verifyHost.c_str()) == 1
                                              : X509_VERIFY_PARAM_set1_host(param, m_verifyHost.c_str(), 0) == 1;
    if (!ok || m_verifyHost.empty()) {
      SSL_free(ssl);
      return core::Error("tls: no host to verify the server certificate against");
    }
  }
  return ssl;
}

std::string TLSConfig::verifyFailure(const SSL* ssl) {
  const auto* text = static_cast<const std::string*>(SSL_get_ex_data(ssl, failureIndex()));
  return text ? *text : std::string();
}

}  // namespace brelmvpn::mimicry
