// The client against a TLS 1.2 server's answer to its Chrome hello. The fuzzer plays the server
// with an ECDSA key of its own:
//   mode 0: the input goes to the client as raw server bytes;
//   mode 1: a genuine flight (ServerHello to ServerHelloDone) changed at the input's
//           (offset, xor) pairs;
//   mode 2: a genuine flight, the client's answer taken in, then the input as the server's
//           records under the keys the server derives (CCS sent first when the input's first
//           byte is odd), reaching NewSessionTicket, Finished, HelloRequest and alert parsing.
// An unchanged flight with a genuine Finished must connect.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "browsertls/client_engine.h"
#include "browsertls/handshake_codes.h"
#include "browsertls/record_protection.h"
#include "browsertls/tls12_suite.h"
#include "fixed_random.h"

namespace {

using browsertls::Bytes;
using browsertls::ByteView;
using browsertls::ByteWriter;

struct ServerIdentity {
  EVP_PKEY* key = nullptr;
  Bytes certificate;  // DER
};

const ServerIdentity& identity() {
  static const ServerIdentity id = [] {
    ServerIdentity s;
    s.key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("fuzz.test"), -1, -1, 0);
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    X509_set_pubkey(cert, s.key);
    X509_sign(cert, s.key, EVP_sha256());
    unsigned char* der = nullptr;
    const int n = i2d_X509(cert, &der);
    s.certificate.assign(der, der + n);
    OPENSSL_free(der);
    X509_free(cert);
    return s;
  }();
  return id;
}

Bytes message(uint8_t type, const Bytes& body) { return browsertls::handshake::handshakeMessage(type, body); }

Bytes sign(const Bytes& content) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  size_t len = 0;
  Bytes sig;
  if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, identity().key) == 1 &&
      EVP_DigestSign(ctx, nullptr, &len, content.data(), content.size()) == 1) {
    sig.resize(len);
    if (EVP_DigestSign(ctx, sig.data(), &len, content.data(), content.size()) == 1) sig.resize(len);
  }
  EVP_MD_CTX_free(ctx);
  return sig;
}

// The server half of one handshake: its flight, then the keys it derives from the client's answer.
class Server {
 public:
  Server(const browsertls::ClientHello& hello, ByteView clientHello, const browsertls::Tls12Suite& suite, bool ticket)
      : m_suite(suite), m_clientRandom(hello.random().begin(), hello.random().end()) {
    m_ecdhe.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "X25519"));
    m_transcript.assign(clientHello.begin(), clientHello.end());
    Bytes sh;
    ByteWriter w(sh);
    w.u16(0x0303);
    m_serverRandom.assign(32, 0x5e);
    w.bytes(m_serverRandom);
    w.u8(0);
    w.u16(suite.id);
    w.u8(0);
    Bytes exts = {0xff, 0x01, 0x00, 0x01, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0x0b, 0x00, 0x02, 0x01, 0x00};
    if (ticket) exts.insert(exts.end(), {0x00, 0x23, 0x00, 0x00});
    w.u16(static_cast<uint16_t>(exts.size()));
    w.bytes(exts);
    Bytes certs;
    ByteWriter c(certs);
    c.u24(static_cast<uint32_t>(identity().certificate.size() + 3));
    c.u24(static_cast<uint32_t>(identity().certificate.size()));
    c.bytes(identity().certificate);
    Bytes params = {3, 0x00, 0x1d, 32};
    uint8_t pub[32];
    size_t pubLen = sizeof pub;
    EVP_PKEY_get_raw_public_key(m_ecdhe.get(), pub, &pubLen);
    params.insert(params.end(), pub, pub + pubLen);
    Bytes signed_(m_clientRandom);
    signed_.insert(signed_.end(), m_serverRandom.begin(), m_serverRandom.end());
    signed_.insert(signed_.end(), params.begin(), params.end());
    const Bytes sig = sign(signed_);
    Bytes ske = params;
    ByteWriter k(ske);
    k.u16(0x0403);
    k.u16(static_cast<uint16_t>(sig.size()));
    k.bytes(sig);
    for (const Bytes& m : {message(2, sh), message(11, certs), message(12, ske), message(14, {})}) {
      m_flight.insert(m_flight.end(), m.begin(), m.end());
    }
    m_transcript.insert(m_transcript.end(), m_flight.begin(), m_flight.end());
  }

  const Bytes& flight() const { return m_flight; }

  // Takes the client's ClientKeyExchange and Finished records; false when they do not come.
  bool takeClientAnswer(ByteView out) {
    // A plain handshake record with the ClientKeyExchange, the CCS, then the sealed Finished.
    if (out.size() < 5 + 4 + 33 || out[0] != browsertls::kContentHandshake || out[5] != 16) return false;
    const size_t len = (size_t{out[3]} << 8) | out[4];
    const ByteView cke = out.subspan(5, len);
    m_transcript.insert(m_transcript.end(), cke.begin(), cke.end());
    EVP_PKEY* peer = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, cke.data() + 5, 32);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(m_ecdhe.get(), nullptr);
    Bytes pms(32);
    size_t pmsLen = pms.size();
    const bool ok = peer && ctx && EVP_PKEY_derive_init(ctx) == 1 && EVP_PKEY_derive_set_peer(ctx, peer) == 1 &&
                    EVP_PKEY_derive(ctx, pms.data(), &pmsLen) == 1;
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(peer);
    if (!ok) return false;
    m_master = browsertls::tls12Prf(m_suite.prfHash, pms, "extended master secret", hash(), 48);
    Bytes seed(m_serverRandom);
    seed.insert(seed.end(), m_clientRandom.begin(), m_clientRandom.end());
    const size_t kl = m_suite.keyLength, iv = m_suite.fixedIvLength;
    const Bytes block = browsertls::tls12Prf(m_suite.prfHash, m_master, "key expansion", seed, 2 * kl + 2 * iv);
    m_keys.setTls12Keys(m_suite.cipher, ByteView(block).subspan(kl, kl), ByteView(block).subspan(2 * kl + iv, iv));
    // The client's Finished, as the server would read it, goes into the transcript.
    browsertls::RecordProtection clientKeys;
    clientKeys.setTls12Keys(m_suite.cipher, ByteView(block).first(kl), ByteView(block).subspan(2 * kl, iv));
    const ByteView rest = out.subspan(5 + len);
    if (rest.size() < 6 + 5) return false;
    const ByteView finished = rest.subspan(6);
    const size_t flen = (size_t{finished[3]} << 8) | finished[4];
    if (finished.size() < 5 + flen) return false;
    auto opened = clientKeys.open(finished.first(5), finished.subspan(5, flen));
    if (!opened) return false;
    m_transcript.insert(m_transcript.end(), opened->plaintext.begin(), opened->plaintext.end());
    return true;
  }

  // A NewSessionTicket, which the server's Finished covers.
  Bytes ticket() {
    Bytes m = message(4, {0, 0, 0x1c, 0x20, 0, 3, 't', 'k', 't'});
    m_transcript.insert(m_transcript.end(), m.begin(), m.end());
    return m;
  }
  Bytes finished() const {
    return message(20, browsertls::tls12Prf(m_suite.prfHash, m_master, "server finished", hash(), 12));
  }
  Bytes seal(uint8_t type, ByteView plain) { return m_keys.seal(type, plain); }

 private:
  Bytes hash() const {
    Bytes d(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    EVP_Digest(m_transcript.data(), m_transcript.size(), d.data(), &n, m_suite.prfHash, nullptr);
    d.resize(n);
    return d;
  }

  struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  };
  const browsertls::Tls12Suite& m_suite;
  Bytes m_clientRandom, m_serverRandom, m_transcript, m_flight, m_master;
  std::unique_ptr<EVP_PKEY, PkeyFree> m_ecdhe;
  browsertls::RecordProtection m_keys;
};

Bytes plainRecords(uint8_t type, ByteView data) {
  Bytes out;
  while (!data.empty()) {
    const size_t n = std::min(data.size(), browsertls::kMaxPlaintext);
    const Bytes r = browsertls::handshake::plainRecord(type, data.first(n));
    out.insert(out.end(), r.begin(), r.end());
    data = data.subspan(n);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0] % 3;
  const uint16_t suites[] = {0xc02b, 0xc02c, 0xcca9};
  const browsertls::Tls12Suite& suite = *browsertls::Tls12Suite::find(suites[data[1] % 3]);
  ByteView input(data + 2, size - 2);

  brelm::fuzz::FixedRandom rng;
  browsertls::ClientConfig config;
  config.helloTemplate = browsertls::ClientHelloTemplate::forFingerprint(browsertls::Fingerprint::Chrome120);
  config.serverName = "fuzz.test";
  config.certificates.verifyChain = false;
  config.rng = &rng;
  browsertls::ClientEngine engine(std::move(config));
  engine.start();
  const Bytes hello = engine.takeOutput();
  const bool ticket = data[1] & 4;
  Server server(engine.hello(), ByteView(hello).subspan(5), suite, ticket);

  if (mode == 0) {
    engine.feed(input);
  } else if (mode == 1) {
    Bytes flight = server.flight();
    for (size_t i = 0; i + 1 < input.size(); i += 2) flight[input[i] * 7 % flight.size()] ^= input[i + 1];
    engine.feed(plainRecords(browsertls::kContentHandshake, flight));
  } else {
    if (!engine.feed(plainRecords(browsertls::kContentHandshake, server.flight()))) std::abort();
    if (!server.takeClientAnswer(engine.takeOutput())) std::abort();
    const bool ccsFirst = input.empty() || (input[0] & 1);
    if (ccsFirst && ticket) engine.feed(plainRecords(browsertls::kContentHandshake, server.ticket()));
    if (ccsFirst) engine.feed(Bytes{browsertls::kContentChangeCipherSpec, 3, 3, 0, 1, 1});
    if (input.empty()) {
      // The genuine end of the handshake must connect.
      engine.feed(server.seal(browsertls::kContentHandshake, server.finished()));
      if (!engine.handshakeComplete()) std::abort();
    }
    const uint8_t type = input.size() > 1 && (input[1] & 1) ? browsertls::kContentAlert : browsertls::kContentHandshake;
    while (input.size() > 2 && !engine.failed()) {
      const ByteView chunk = input.subspan(2, std::min(input.size() - 2, browsertls::kMaxPlaintext));
      engine.feed(ccsFirst ? server.seal(type, chunk) : plainRecords(type, chunk));
      input = input.subspan(2 + chunk.size());
    }
  }
  uint8_t buf[256];
  while (engine.read(buf) > 0) {
  }
  engine.takeOutput();
  return 0;
}
