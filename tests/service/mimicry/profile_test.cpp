#include "internal/mimicry/profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace brelmvpn::mimicry {
namespace BRELM_TEST_FILE {

using ::testing::ElementsAre;

TEST(Profiles, UnknownNamesFallBackToTheGenericProfile) {
  for (const char* name : {"none", "", "Teams", "carrier-pigeon"}) EXPECT_EQ(GetProfile(name).Name, "https") << name;
  EXPECT_EQ(GetProfile("teams").Name, "teams");
  EXPECT_EQ(ProfileNames().size(), 10u);
}

TEST(Profiles, CipherSuitesVersionsAndAlpn) {
  for (const auto& name : ProfileNames()) {
    const Profile& p = GetProfile(name);
    EXPECT_EQ(p.CipherSuites.size(), name == "facetime" ? 5u : 15u) << name;
    EXPECT_EQ(p.MinTLSVersion, 0x0303);
    EXPECT_EQ(p.MaxTLSVersion, 0x0304);
    EXPECT_EQ(p.ALPN.size(), name == "shaparak" || name == "wechat" ? 1u : 2u) << name;
    EXPECT_EQ(p.ServerName.empty(), name == "https") << name;
  }
  EXPECT_THAT(GetProfile("facetime").CipherSuites, ElementsAre(0x1301, 0x1302, 0x1303, 0xc02c, 0xc02b));
}

TEST(Profiles, DohHeadersAreExactlyTheDocumentedSet) {
  std::set<std::string> keys;
  for (const auto& [k, v] : GetProfile("doh").GenerateHeaders()) keys.insert(k);
  EXPECT_EQ(keys, (std::set<std::string>{"User-Agent", "Accept", "Accept-Language", "Accept-Encoding", "Connection",
                                         "Content-Type", "Cache-Control"}));
}

TEST(Profiles, GoogleClientHints) {
  auto h = GetProfile("google").GenerateHeaders();
  EXPECT_EQ(h["Sec-Ch-Ua"], R"("Not_A Brand";v="8", "Chromium";v="120", "Google Chrome";v="120")");
  EXPECT_EQ(h["Sec-Ch-Ua-Platform"].size(), 9u);
  EXPECT_EQ(h["Connection"], "keep-alive");
}

TEST(Profiles, HeaderTablesAreIndependentAndCacheControlVaries) {
  const Profile& p = GetProfile("zoom");
  auto first = p.GenerateHeaders();
  first["X-Extra"] = "1";
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    auto h = p.GenerateHeaders();
    EXPECT_EQ(h.count("X-Extra"), 0u);
    seen.insert(h["Cache-Control"]);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"no-cache", "max-age=0", "no-store", "no-cache, no-store"}));
}

// --- TLS: a real OpenSSL server on a memory BIO pair -------------------------------------

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

KeyPtr newKey() { return KeyPtr(EVP_EC_gen("P-256"), EVP_PKEY_free); }

CertPtr newCert(EVP_PKEY* key, const char* cn, EVP_PKEY* issuerKey, X509* issuer, const char* san, bool ca) {
  CertPtr cert(X509_new(), X509_free);
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), std::rand() + 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : X509_get_subject_name(cert.get()));
  X509V3_CTX v3;
  X509V3_set_ctx(&v3, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
  auto addExt = [&](int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
  };
  addExt(NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
  if (ca) addExt(NID_key_usage, "critical,keyCertSign,cRLSign");
  if (san) addExt(NID_subject_alt_name, san);
  X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256());
  return cert;
}

struct Handshake {
  bool ok = false;
  std::string failure;
  std::string sniSeen;
  std::string alpnOffered;
};

int recordAlpn(SSL*, const unsigned char** out, unsigned char* outlen, const unsigned char* in, unsigned int inlen,
               void* arg) {
  static_cast<Handshake*>(arg)->alpnOffered.assign(reinterpret_cast<const char*>(in), inlen);
  *out = in + 1;
  *outlen = in[0];
  return SSL_TLSEXT_ERR_OK;
}

Handshake handshake(const TLSConfig& config, EVP_PKEY* key, X509* cert) {
  Handshake result;
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> sctx(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  SSL_CTX_use_certificate(sctx.get(), cert);
  SSL_CTX_use_PrivateKey(sctx.get(), key);
  SSL_CTX_set_alpn_select_cb(sctx.get(), recordAlpn, &result);
  SSL* server = SSL_new(sctx.get());
  auto made = config.newConnection();
  if (!made) {
    result.failure = made.error().message();
    SSL_free(server);
    return result;
  }
  SSL* client = *made;
  BIO* cb = nullptr;
  BIO* sb = nullptr;
  BIO_new_bio_pair(&cb, 0, &sb, 0);
  SSL_set_bio(client, cb, cb);
  SSL_set_bio(server, sb, sb);
  SSL_set_connect_state(client);
  SSL_set_accept_state(server);
  bool clientDone = false;
  bool serverDone = false;
  for (int i = 0; i < 50 && !(clientDone && serverDone); ++i) {
    if (!clientDone) {
      const int rc = SSL_do_handshake(client);
      clientDone = rc == 1;
      const int err = SSL_get_error(client, rc);
      if (rc != 1 && err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) break;
    }
    if (!serverDone) {
      const int rc = SSL_do_handshake(server);
      serverDone = rc == 1;
      const int err = SSL_get_error(server, rc);
      if (rc != 1 && err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) break;
    }
  }
  result.ok = clientDone && serverDone;
  result.failure = TLSConfig::verifyFailure(client);
  if (const char* name = SSL_get_servername(server, TLSEXT_NAMETYPE_host_name)) result.sniSeen = name;
  ERR_clear_error();
  SSL_free(client);
  SSL_free(server);
  return result;
}

class ProfileTLS : public ::testing::Test {
 protected:
  void SetUp() override {
    // A private CA stands in for the system roots (OpenSSL reads SSL_CERT_FILE for them).
    char path[] = "/tmp/brelmvpn-ca-XXXXXX";
    const int fd = ::mkstemp(path);
    ::close(fd);
    m_caFile = path;
    FILE* f = std::fopen(m_caFile.c_str(), "w");
    PEM_write_X509(f, m_ca.get());
    std::fclose(f);
    ::setenv("SSL_CERT_FILE", m_caFile.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("SSL_CERT_FILE");
    std::remove(m_caFile.c_str());
  }

  KeyPtr m_caKey = newKey();
  CertPtr m_ca = newCert(m_caKey.get(), "Test Root", nullptr, nullptr, nullptr, true);
  KeyPtr m_key = newKey();
  CertPtr m_leaf = newCert(m_key.get(), "vpn", m_caKey.get(), m_ca.get(), "IP:127.0.0.1,DNS:vpn.lab", false);
  std::string m_caFile;
};

TEST_F(ProfileTLS, GenericProfileUsesTheServerAddressAsName) {
  auto config = GetProfile("https").GetTLSConfig("127.0.0.1", "");
  ASSERT_TRUE(config) << config.error().message();
  EXPECT_EQ(config->serverName(), "127.0.0.1");
  EXPECT_EQ(GetProfile("teams").GetTLSConfig("10.9.9.9", "")->serverName(), "teams.microsoft.com");
}

TEST_F(ProfileTLS, WithoutAPinTheChainIsCheckedForTheDialledHostNotTheImitatedName) {
  auto result = handshake(*GetProfile("teams").GetTLSConfig("127.0.0.1:8443", ""), m_key.get(), m_leaf.get());
  EXPECT_TRUE(result.ok) << result.failure;
  EXPECT_EQ(result.sniSeen, "teams.microsoft.com");
  EXPECT_EQ(result.alpnOffered, std::string("\x02h2\x08http/1.1", 12));

  auto byName = handshake(*GetProfile("https").GetTLSConfig("vpn.lab", ""), m_key.get(), m_leaf.get());
  EXPECT_TRUE(byName.ok) << byName.failure;
  EXPECT_EQ(byName.sniSeen, "vpn.lab");

  auto wrongHost = handshake(*GetProfile("https").GetTLSConfig("127.0.0.2", ""), m_key.get(), m_leaf.get());
  EXPECT_FALSE(wrongHost.ok);
  EXPECT_THAT(wrongHost.failure, ::testing::HasSubstr("certificate verify failed"));
}

TEST_F(ProfileTLS, AnUntrustedSelfSignedCertificateIsRefusedWithoutAPin) {
  KeyPtr key = newKey();
  CertPtr self = newCert(key.get(), "self", nullptr, nullptr, "IP:127.0.0.1", false);
  auto result = handshake(*GetProfile("https").GetTLSConfig("127.0.0.1", ""), key.get(), self.get());
  EXPECT_FALSE(result.ok);
  EXPECT_THAT(result.failure, ::testing::HasSubstr("certificate verify failed"));
}

TEST_F(ProfileTLS, APinAcceptsItsKeyWhateverTheNamesAndRefusesAnyOther) {
  KeyPtr key = newKey();
  CertPtr self = newCert(key.get(), "elsewhere", nullptr, nullptr, "DNS:unrelated.example", false);
  const std::string pin = TLSConfig::spkiSha256(self.get());
  EXPECT_EQ(pin.size(), 44u);

  auto good = handshake(*GetProfile("zoom").GetTLSConfig("10.1.0.2", pin), key.get(), self.get());
  EXPECT_TRUE(good.ok) << good.failure;

  auto bad = handshake(*GetProfile("zoom").GetTLSConfig("10.1.0.2", TLSConfig::spkiSha256(m_leaf.get())), key.get(),
                       self.get());
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.failure, "server cert SPKI does not match pinned fingerprint");
}

TEST_F(ProfileTLS, ShaparakOffersOnlyHttp11) {
  auto result = handshake(*GetProfile("shaparak").GetTLSConfig("127.0.0.1", ""), m_key.get(), m_leaf.get());
  EXPECT_TRUE(result.ok) << result.failure;
  EXPECT_EQ(result.alpnOffered, std::string("\x08http/1.1", 9));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::mimicry
