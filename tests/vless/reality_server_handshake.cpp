#include "reality_server_handshake.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <algorithm>

#include "browsertls/record_protection.h"

namespace brelmvless::testing {

void put16(Bytes& b, std::size_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void put24(Bytes& b, std::size_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 16));
  put16(b, v);
}
std::size_t get16(const Bytes& b, std::size_t at) { return static_cast<std::size_t>(b.at(at) << 8 | b.at(at + 1)); }

Bytes handshakeMessage(std::uint8_t type, const Bytes& body) {
  Bytes m{type};
  put24(m, body.size());
  m.insert(m.end(), body.begin(), body.end());
  return m;
}

std::optional<ParsedHello> parseHello(const Bytes& record) {
  if (record.size() < 5 + 4 + 2 + 32 + 1 + 32 || record[0] != 0x16) return std::nullopt;
  ParsedHello h;
  h.message.assign(record.begin() + 5, record.end());
  const Bytes& m = h.message;
  if (m[0] != 1 || m[38] != 32) return std::nullopt;
  h.random.assign(m.begin() + 6, m.begin() + 38);
  h.sessionId.assign(m.begin() + 39, m.begin() + 71);
  std::size_t at = 71;
  at += 2 + get16(m, at);  // cipher suites
  at += 1 + m.at(at);      // compression methods
  const std::size_t end = at + 2 + get16(m, at);
  for (at += 2; at + 4 <= end && end <= m.size();) {
    const std::size_t type = get16(m, at), len = get16(m, at + 2);
    if (type == 0x0033) {
      for (std::size_t s = at + 6; s + 4 <= at + 4 + len;) {
        const std::size_t group = get16(m, s), keyLen = get16(m, s + 2);
        if (group == 0x001d && keyLen == 32) h.x25519.assign(m.begin() + static_cast<long>(s) + 4, m.begin() + static_cast<long>(s) + 36);
        s += 4 + keyLen;
      }
    }
    at += 4 + len;
  }
  if (h.x25519.empty()) return std::nullopt;
  return h;
}

Bytes x25519Derive(EVP_PKEY* own, const Bytes& peerPublic) {
  Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublic.data(), peerPublic.size()));
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(own, nullptr);
  Bytes secret(32);
  std::size_t len = secret.size();
  const bool ok = peer && ctx && EVP_PKEY_derive_init(ctx) == 1 && EVP_PKEY_derive_set_peer(ctx, peer.get()) == 1 &&
                  EVP_PKEY_derive(ctx, secret.data(), &len) == 1;
  EVP_PKEY_CTX_free(ctx);
  return ok ? secret : Bytes{};
}

Opened openSessionId(const ParsedHello& h, const std::array<std::uint8_t, 32>& privateKey) {
  Pkey own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, privateKey.data(), privateKey.size()));
  const Bytes shared = x25519Derive(own.get(), h.x25519);
  if (shared.empty()) return {{}, {}, "x25519 failed"};
  Opened o;
  o.authKey.resize(32);
  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
  EVP_KDF_CTX* kctx = EVP_KDF_CTX_new(kdf);
  char digest[] = "SHA256";
  char info[] = "REALITY";
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string("digest", digest, 0),
      OSSL_PARAM_construct_octet_string("key", const_cast<std::uint8_t*>(shared.data()), shared.size()),
      OSSL_PARAM_construct_octet_string("salt", const_cast<std::uint8_t*>(h.random.data()), 20),
      OSSL_PARAM_construct_octet_string("info", info, 7), OSSL_PARAM_construct_end()};
  const bool derived = EVP_KDF_derive(kctx, o.authKey.data(), o.authKey.size(), params) == 1;
  EVP_KDF_CTX_free(kctx);
  EVP_KDF_free(kdf);
  if (!derived) return {{}, {}, "hkdf failed"};

  Bytes aad = h.message;
  std::fill(aad.begin() + 39, aad.begin() + 71, 0);
  EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
  o.plain.resize(16);
  int len = 0;
  Bytes tag(h.sessionId.begin() + 16, h.sessionId.end());
  const bool opened =
      EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1 &&
      EVP_DecryptInit_ex(c, nullptr, nullptr, o.authKey.data(), h.random.data() + 20) == 1 &&
      EVP_DecryptUpdate(c, nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1 &&
      EVP_DecryptUpdate(c, o.plain.data(), &len, h.sessionId.data(), 16) == 1 &&
      EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(c, o.plain.data() + len, &len) == 1;
  EVP_CIPHER_CTX_free(c);
  if (!opened) return {{}, {}, "session id does not open (wrong key)"};
  return o;
}

std::pair<Pkey, Bytes> temporaryCertificate(const Bytes& authKey) {
  Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key.get());
  X509_sign(cert, key.get(), nullptr);
  unsigned char* der = nullptr;
  const int len = i2d_X509(cert, &der);
  Bytes out(der, der + len);
  OPENSSL_free(der);
  X509_free(cert);
  std::uint8_t pub[32];
  std::size_t pubLen = sizeof pub;
  EVP_PKEY_get_raw_public_key(key.get(), pub, &pubLen);
  unsigned int macLen = 0;
  // An Ed25519 signature is the last 64 bytes of the DER, as long as the MAC.
  HMAC(EVP_sha512(), authKey.data(), static_cast<int>(authKey.size()), pub, pubLen, out.data() + out.size() - 64,
       &macLen);
  return {std::move(key), std::move(out)};
}

ServerFlight serverFlight(const ParsedHello& hello, const Bytes& authKey, browsertls::KeySchedule& keys) {
  Pkey eph(EVP_PKEY_Q_keygen(nullptr, nullptr, "X25519"));
  Bytes pub(32);
  std::size_t pubLen = pub.size();
  EVP_PKEY_get_raw_public_key(eph.get(), pub.data(), &pubLen);
  const Bytes shared = x25519Derive(eph.get(), hello.x25519);
  Bytes sh{0x03, 0x03};
  Bytes random(32);
  RAND_bytes(random.data(), static_cast<int>(random.size()));
  sh.insert(sh.end(), random.begin(), random.end());
  sh.push_back(32);
  sh.insert(sh.end(), hello.sessionId.begin(), hello.sessionId.end());
  put16(sh, 0x1301);
  sh.push_back(0);
  Bytes ext;
  put16(ext, 0x002b);
  put16(ext, 2);
  put16(ext, 0x0304);
  put16(ext, 0x0033);
  put16(ext, 36);
  put16(ext, 0x001d);
  put16(ext, 32);
  ext.insert(ext.end(), pub.begin(), pub.end());
  put16(sh, ext.size());
  sh.insert(sh.end(), ext.begin(), ext.end());
  const Bytes serverHello = handshakeMessage(2, sh);
  Bytes transcript = hello.message;
  transcript.insert(transcript.end(), serverHello.begin(), serverHello.end());
  keys.startHandshake(shared, transcript);
  ServerFlight out;
  out.serverHelloRecord = {0x16, 0x03, 0x03};
  put16(out.serverHelloRecord, serverHello.size());
  out.serverHelloRecord.insert(out.serverHelloRecord.end(), serverHello.begin(), serverHello.end());

  auto [key, der] = temporaryCertificate(authKey);
  Bytes flight = handshakeMessage(8, {0, 0});
  Bytes certBody{0};
  put24(certBody, der.size() + 5);
  put24(certBody, der.size());
  certBody.insert(certBody.end(), der.begin(), der.end());
  put16(certBody, 0);
  const Bytes certificate = handshakeMessage(11, certBody);
  flight.insert(flight.end(), certificate.begin(), certificate.end());
  transcript.insert(transcript.end(), flight.begin(), flight.end());
  Bytes signedContent(64, 0x20);
  const std::string context = "TLS 1.3, server CertificateVerify";
  signedContent.insert(signedContent.end(), context.begin(), context.end());
  signedContent.push_back(0);
  const Bytes th = keys.hash(transcript);
  signedContent.insert(signedContent.end(), th.begin(), th.end());
  Bytes signature(64);
  std::size_t sigLen = signature.size();
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  EVP_DigestSignInit(md, nullptr, nullptr, nullptr, key.get());
  EVP_DigestSign(md, signature.data(), &sigLen, signedContent.data(), signedContent.size());
  EVP_MD_CTX_free(md);
  Bytes cvBody;
  put16(cvBody, 0x0807);
  put16(cvBody, signature.size());
  cvBody.insert(cvBody.end(), signature.begin(), signature.end());
  const Bytes verify = handshakeMessage(15, cvBody);
  transcript.insert(transcript.end(), verify.begin(), verify.end());
  const Bytes finished = handshakeMessage(20, keys.finishedVerifyData(keys.serverHandshakeSecret(), transcript));
  transcript.insert(transcript.end(), finished.begin(), finished.end());
  flight.insert(flight.end(), verify.begin(), verify.end());
  flight.insert(flight.end(), finished.begin(), finished.end());
  out.encrypted = std::move(flight);
  out.transcript = std::move(transcript);
  return out;
}

}  // namespace brelmvless::testing
