#include "browsertls/signature_check.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace browsertls {

bool verifyHandshakeSignature(X509* leaf, uint16_t scheme, ByteView content, ByteView signature,
                              SignatureContext context) {
  EVP_PKEY* key = X509_get0_pubkey(leaf);
  if (!key) return false;
  const bool tls12 = context == SignatureContext::Tls12KeyExchange;
  const EVP_MD* md = nullptr;
  bool pss = false;
  int wantType = 0;
  switch (scheme) {
    case 0x0403: md = EVP_sha256(); wantType = EVP_PKEY_EC; break;
    case 0x0503: md = EVP_sha384(); wantType = EVP_PKEY_EC; break;
    case 0x0603: md = EVP_sha512(); wantType = EVP_PKEY_EC; break;
    case 0x0804: md = EVP_sha256(); pss = true; wantType = EVP_PKEY_RSA; break;
    case 0x0805: md = EVP_sha384(); pss = true; wantType = EVP_PKEY_RSA; break;
    case 0x0806: md = EVP_sha512(); pss = true; wantType = EVP_PKEY_RSA; break;
    case 0x0807: wantType = EVP_PKEY_ED25519; break;
    // PKCS#1 v1.5 and SHA-1 sign only TLS 1.2 key exchanges.
    case 0x0401: md = EVP_sha256(); wantType = tls12 ? EVP_PKEY_RSA : 0; break;
    case 0x0501: md = EVP_sha384(); wantType = tls12 ? EVP_PKEY_RSA : 0; break;
    case 0x0601: md = EVP_sha512(); wantType = tls12 ? EVP_PKEY_RSA : 0; break;
    case 0x0201: md = EVP_sha1(); wantType = tls12 ? EVP_PKEY_RSA : 0; break;
    case 0x0203: md = EVP_sha1(); wantType = tls12 ? EVP_PKEY_EC : 0; break;
    // DSA, which only the DHE-DSS suites of old hellos use.
    case 0x0202: md = EVP_sha1(); wantType = tls12 ? EVP_PKEY_DSA : 0; break;
    case 0x0402: md = EVP_sha256(); wantType = tls12 ? EVP_PKEY_DSA : 0; break;
    default: return false;
  }
  if (wantType == 0 || EVP_PKEY_get_base_id(key) != wantType) return false;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_PKEY_CTX* pctx = nullptr;
  bool ok = ctx && EVP_DigestVerifyInit(ctx, &pctx, md, nullptr, key) == 1;
  if (ok && pss) {
    ok = EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) == 1 &&
         EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, RSA_PSS_SALTLEN_DIGEST) == 1;
  }
  ok = ok && EVP_DigestVerify(ctx, signature.data(), signature.size(), content.data(), content.size()) == 1;
  EVP_MD_CTX_free(ctx);
  return ok;
}

}  // namespace browsertls
