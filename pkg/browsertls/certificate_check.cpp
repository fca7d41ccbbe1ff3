#include "browsertls/certificate_check.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace browsertls {

std::string CertificateCheck::spkiSha256Base64(X509* cert) {
  unsigned char* der = nullptr;
  int len = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), &der);
  if (len <= 0) return {};
  unsigned char digest[32];
  unsigned int dlen = 0;
  EVP_Digest(der, static_cast<size_t>(len), digest, &dlen, EVP_sha256(), nullptr);
  OPENSSL_free(der);
  unsigned char b64[64];
  int n = EVP_EncodeBlock(b64, digest, 32);
  return std::string(reinterpret_cast<char*>(b64), static_cast<size_t>(n));
}

std::string CertificateCheck::run(const CertificatePolicy& policy, const std::vector<X509*>& chain) {
  if (!policy.pinSha256.empty()) {
    if (chain.empty()) return "no server certificate presented";
    if (spkiSha256Base64(chain.front()) != policy.pinSha256) {
      return "server cert SPKI does not match pinned fingerprint";
    }
  } else if (policy.verifyChain) {
    if (chain.empty()) return "no server certificate presented";
    if (policy.verifyName.empty()) return "no name to verify the server certificate for";
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    int loaded = policy.caFile.empty() ? X509_STORE_set_default_paths(store.get())
                                       : X509_STORE_load_file(store.get(), policy.caFile.c_str());
    if (loaded != 1) return "cannot load trusted roots";
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> intermediates(
        sk_X509_new_null(), [](STACK_OF(X509)* s) { sk_X509_free(s); });
    for (size_t i = 1; i < chain.size(); ++i) sk_X509_push(intermediates.get(), chain[i]);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (X509_STORE_CTX_init(ctx.get(), store.get(), chain.front(), intermediates.get()) != 1) {
      return "certificate verification setup failed";
    }
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    std::string name = policy.verifyName;
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    unsigned char ip[16];
    bool isIp = inet_pton(AF_INET, name.c_str(), ip) == 1 || inet_pton(AF_INET6, name.c_str(), ip) == 1;
    int set = isIp ? X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str())
                   : X509_VERIFY_PARAM_set1_host(param, name.c_str(), name.size());
    if (set != 1) return "bad name to verify the server certificate for";
    if (X509_verify_cert(ctx.get()) != 1) {
      return std::string("certificate verify failed: ") +
             X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx.get()));
    }
  }
  if (policy.callback) return policy.callback(chain);
  return {};
}

}  // namespace browsertls
