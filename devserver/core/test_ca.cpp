/*
 * Creates and reloads a small CA and a server certificate signed by it, with P-256 keys in PEM
 * files. ensure must run before caPem or serverSpkiSha256, which read what it wrote. It first
 * settles the CA, then keeps the server pair only if that still fits the CA and the names.
 * makeCert returns unsigned certificates, so ensure can add the names before it signs. OpenSSL
 * objects are held by owning pointers, and failed steps throw through check.
 */
#include "core/test_ca.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/address.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace brelmvpn::devserver {

namespace {
// The deleters let unique_ptr release OpenSSL objects when check throws halfway through.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

void check(bool ok, const char* step) {
  if (!ok) throw std::runtime_error(std::string("test CA: ") + step + " failed");
}

std::string readFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as empty text, so a first start looks like any other
  // unusable file.
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Private keys are written owner-only from the first byte.
void writeFile(const std::filesystem::path& file, const std::string& data, mode_t mode) {
  // The data goes to a neighbouring file that is then renamed over the target, so a reader sees
  // either the old content or the complete new one.
  const auto tmp = file.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  check(fd >= 0, "open for writing");
  // A short write counts as failure, and the target then keeps its old content.
  const bool ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  ::close(fd);
  check(ok, "write");
  std::filesystem::rename(tmp, file);
}

Key newKey() {
  Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key generation");
  return key;
}

std::string pemOf(EVP_PKEY* key) {
  Bio bio(BIO_new(BIO_s_mem()));
  check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "write key");
  // The pointer refers to memory the BIO owns, so the bytes are copied out before it is freed.
  char* p = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &p);
  return std::string(p, static_cast<std::size_t>(n));
}

std::string pemOf(X509* cert) {
  Bio bio(BIO_new(BIO_s_mem()));
  check(PEM_write_bio_X509(bio.get(), cert) == 1, "write certificate");
  char* p = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &p);
  return std::string(p, static_cast<std::size_t>(n));
}

// Gives null when the file is missing or holds no readable key, which ensure takes as the sign to
// make a new one.
Key loadKey(const std::filesystem::path& file) {
  const std::string pem = readFile(file);
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  return Key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

Cert loadCert(const std::filesystem::path& file) {
  const std::string pem = readFile(file);
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  return Cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

// Must run before the certificate is signed, since the signature covers the extensions. The
// context supplies the subject and issuer certificates from which the key identifiers are derived.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  check(ext != nullptr, "certificate extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stored a copy, so this one is still ours to free.
  X509_EXTENSION_free(ext);
}

// A null issuer makes a self-issued CA, any other a server certificate. The result is unsigned.
Cert makeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, long days) {
  Cert cert(X509_new());
  check(cert != nullptr, "certificate allocation");
  // Versions count from 0, so 2 means X.509 v3, which extensions need.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  check(RAND_bytes(serial, sizeof serial) == 1, "serial");
  // With the top bit clear, the serial fits 16 bytes in DER without an extra zero byte for the
  // sign.
  serial[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Starts an hour in the past, so a client whose clock runs slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Brelm devserver"), -1,
                             -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : cert.get();
  if (!issuer) {
    // A path length of 0 lets this CA sign end certificates but no further CAs.
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
  }
  // Hashes the subject's public key, so the key must already be set.
  addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  // Copied from the issuer's subject key identifier, which the CA has because it was built here
  // too.
  if (issuer) addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
  return cert;
}
}  // namespace

TestCa::TestCa(std::filesystem::path dir, std::vector<std::string> names) : m_dir(std::move(dir)), m_names(std::move(names)) {}

std::string TestCa::subjectAltNames() const {
  std::string san;
  for (const auto& n : m_names) {
    boost::system::error_code ec;
    boost::asio::ip::make_address(n, ec);
    san += (san.empty() ? "" : ",") + std::string(ec ? "DNS:" : "IP:") + n;
  }
  return san;
}

std::string TestCa::caPem() const { return readFile(caCertFile()); }

std::string TestCa::serverSpkiSha256() const {
  Cert cert = loadCert(serverCertFile());
  check(cert != nullptr, "read server certificate");
  unsigned char* der = nullptr;
  // With der null, OpenSSL allocates the buffer, which is why it is freed below, before a failed
  // hash can throw.
  const int len = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert.get()), &der);
  check(len > 0, "encode server public key");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned digestLen = 0;
  const bool hashed = EVP_Digest(der, static_cast<std::size_t>(len), digest, &digestLen, EVP_sha256(), nullptr) == 1;
  OPENSSL_free(der);
  check(hashed, "hash server public key");
  // Base64 of 32 bytes takes 44 characters, and EVP_EncodeBlock adds a terminating zero, hence 45.
  // The resize below drops that zero.
  std::string pin(4 * ((digestLen + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(pin.data()), digest, static_cast<int>(digestLen));
  pin.resize(static_cast<std::size_t>(written));
  return pin;
}

void TestCa::ensure() {
  std::filesystem::create_directories(m_dir);
  Key caKey = loadKey(caKeyFile());
  Cert caCert = loadCert(caCertFile());
  bool caNew = false;
  // A key and certificate that do not belong together are replaced as a pair, which also covers a
  // stop between the two writes below.
  if (!caKey || !caCert || X509_check_private_key(caCert.get(), caKey.get()) != 1) {
    caKey = newKey();
    caCert = makeCert(caKey.get(), "Brelm devserver test CA", nullptr, 3650);
    check(X509_sign(caCert.get(), caKey.get(), EVP_sha256()) > 0, "sign CA");
    writeFile(caKeyFile(), pemOf(caKey.get()), 0600);
    writeFile(caCertFile(), pemOf(caCert.get()), 0644);
    caNew = true;
  }
  const std::string san = subjectAltNames();
  Key serverKey = loadKey(serverKeyFile());
  Cert serverCert = loadCert(serverCertFile());
  // The names are compared as one text, so a changed order also leads to a new certificate.
  const bool current = serverKey && serverCert && X509_check_private_key(serverCert.get(), serverKey.get()) == 1 &&
                       X509_verify(serverCert.get(), caKey.get()) == 1 && readFile(namesFile()) == san;
  if (!caNew && current) return;
  serverKey = newKey();
  serverCert = makeCert(serverKey.get(), m_names.empty() ? "localhost" : m_names.front(), caCert.get(), 825);
  if (!san.empty()) addExtension(serverCert.get(), caCert.get(), NID_subject_alt_name, san);
  check(X509_sign(serverCert.get(), caKey.get(), EVP_sha256()) > 0, "sign server certificate");
  writeFile(serverKeyFile(), pemOf(serverKey.get()), 0600);
  writeFile(serverCertFile(), pemOf(serverCert.get()), 0644);
  // Written last: if a change of names is interrupted earlier, the old list still differs and the
  // next start issues again.
  writeFile(namesFile(), san, 0644);
}

}  // namespace brelmvpn::devserver
