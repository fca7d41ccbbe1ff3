/*
 * Makes short-lived P-256 certificates in memory and returns each as key PEM, certificate PEM and
 * public key pin. The constructor creates one authority, which issueForIP later parses back from
 * PEM to sign with, while selfSigned does not use it. Each certificate is filled in first, then
 * given its extensions and signed last, because the signature covers all that comes before it.
 */
#include "test_certificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "internal/mimicry/tls_config.h"

namespace brelmvpn::testing {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

// Turns an OpenSSL failure into an exception, so that a test stops at the step that failed.
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key newKey() {
  Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  check(key != nullptr, "key");
  return key;
}

// A null argument leaves that part out. The key is written unencrypted, as no cipher is given.
// BIO_get_mem_data returns a pointer into the BIO's own memory, so the string copies it before the
// BIO is freed.
std::string toPem(EVP_PKEY* key, X509* cert) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
  if (key) check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key pem");
  if (cert) check(PEM_write_bio_X509(bio.get(), cert) == 1, "cert pem");
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(len));
}

// The value uses OpenSSL's configuration syntax, such as "critical,CA:TRUE". X509_add_ext stores a
// copy, so the extension is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

Cert makeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, long serial) {
  Cert cert(X509_new(), X509_free);
  // Versions count from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Valid from an hour ago, which tolerates a clock slightly behind, until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  // Without an issuer the certificate names itself, as a self-signed one must.
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  return cert;
}

TestCertificate finish(EVP_PKEY* key, X509* cert, EVP_PKEY* signer) {
  // X509_sign returns the signature's size, not 1, hence the comparison with 0.
  check(X509_sign(cert, signer, EVP_sha256()) > 0, "sign");
  return {toPem(key, nullptr), toPem(nullptr, cert), mimicry::TLSConfig::spkiSha256(cert)};
}

}  // namespace

TestCertificates::TestCertificates() {
  Key key = newKey();
  Cert cert = makeCert(key.get(), "brelm test authority", nullptr, 1);
  // Marks the certificate as an authority; verifiers reject a chain whose issuer lacks this.
  addExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  m_authority = finish(key.get(), cert.get(), key.get());
}

TestCertificate TestCertificates::selfSigned(const std::string& commonName) {
  Key key = newKey();
  Cert cert = makeCert(key.get(), commonName, nullptr, 2);
  // Host name checks go by the alternative name when there is one, so the common name alone would
  // not do.
  addExtension(cert.get(), cert.get(), NID_subject_alt_name, ("DNS:" + commonName).c_str());
  return finish(key.get(), cert.get(), key.get());
}

TestCertificate TestCertificates::issueForIP(const std::string& ip) const {
  // The BIO reads m_authority's string in place; -1 takes the length up to the terminating zero.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(m_authority.keyPem.data(), -1), BIO_free);
  Key caKey(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  bio.reset(BIO_new_mem_buf(m_authority.certPem.data(), -1));
  Cert caCert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), X509_free);
  check(caKey && caCert, "authority");
  Key key = newKey();
  Cert cert = makeCert(key.get(), ip, caCert.get(), 3);
  addExtension(cert.get(), caCert.get(), NID_subject_alt_name, ("IP:" + ip).c_str());
  // Returns the new key but signs with the authority's, so a client that trusts the authority can
  // verify the chain.
  return finish(key.get(), cert.get(), caKey.get());
}

}  // namespace brelmvpn::testing
