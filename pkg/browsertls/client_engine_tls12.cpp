// The TLS 1.2 half of the client: what follows a ServerHello that answers the browser's hello
// with TLS 1.2. ECDHE on one of the hello's groups, DHE on the server's group or RSA key
// exchange, any suite the hellos offer, extended master secret and secure renegotiation when the
// server takes them (RFC 5246, 5746, 7627, 8422).
#include <openssl/crypto.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "browsertls/client_engine.h"
#include "browsertls/handshake_codes.h"
#include "browsertls/signature_check.h"
#include "browsertls/tls12_key_exchange.h"

namespace browsertls {

using namespace handshake;

namespace {

// The last eight bytes of a TLS 1.2 server random whose server would have spoken TLS 1.3
// (RFC 8446 section 4.1.3); the last byte is 0 for TLS 1.1 and older.
constexpr uint8_t kDowngradeTls12[8] = {0x44, 0x4f, 0x57, 0x4e, 0x47, 0x52, 0x44, 0x01};
constexpr uint8_t kDowngradeTls11[8] = {0x44, 0x4f, 0x57, 0x4e, 0x47, 0x52, 0x44, 0x00};

// Extensions that belong to TLS 1.3 alone and may not come in a TLS 1.2 ServerHello.
bool tls13Only(uint16_t type) {
  switch (type) {
    case 0x0029: case 0x002a: case 0x002c: case 0x002d: case 0x0033: case 0xfe0d:
    case 0x4469: case 0x44cd: case 0x001b: case 0x0022:
      return true;
    default:
      return false;
  }
}

std::string hex16(uint16_t v) {
  static constexpr char kHex[] = "0123456789abcdef";
  return {'0', 'x', kHex[v >> 12], kHex[(v >> 8) & 15], kHex[(v >> 4) & 15], kHex[v & 15]};
}

}  // namespace

bool ClientEngine::onServerHello12(ByteView body, ByteView whole) {
  ByteReader r(body);
  const uint16_t version = r.u16();
  const ByteView random = r.bytes(32);
  const ByteView sessionId = r.block(1).rest();
  const uint16_t suiteId = r.u16();
  const uint8_t compression = r.u8();
  ByteReader exts = r.empty() ? ByteReader(ByteView()) : r.block(2);
  if (!r.ok() || !r.empty()) return fail("malformed ServerHello", kAlertDecodeError);
  if (version < 0x0303) {
    return fail("server speaks neither TLS 1.3 nor TLS 1.2 (it answered with version " + hex16(version) + ")",
                kAlertProtocolVersion);
  }
  if (version != 0x0303) return fail("ServerHello version " + hex16(version) + " without supported_versions",
                                     kAlertIllegalParameter);
  if (m_retried) return fail("TLS 1.2 ServerHello after a HelloRetryRequest", kAlertIllegalParameter);
  if (std::memcmp(random.data(), kRetryRandom, 32) == 0) return fail("HelloRetryRequest without supported_versions", kAlertIllegalParameter);
  if (m_config.helloTemplate.offersTls13() && (std::memcmp(random.data() + 24, kDowngradeTls12, 8) == 0 ||
                                               std::memcmp(random.data() + 24, kDowngradeTls11, 8) == 0)) {
    return fail("server signals a downgrade from TLS 1.3", kAlertIllegalParameter);
  }
  if (compression != 0) return fail("bad ServerHello compression", kAlertIllegalParameter);
  const Bytes& ours = m_hello.sessionId();
  if (!sessionId.empty() && sessionId.size() == ours.size() && std::equal(ours.begin(), ours.end(), sessionId.begin())) {
    // An echoed session id resumes the session whose ticket went out (RFC 5077 section 3.4).
    if (!m_offeredTicket || m_offeredTicket->version != 0x0303) {
      return fail("server resumes a session that was never offered", kAlertIllegalParameter);
    }
    if (suiteId != m_offeredTicket->suite) return fail("server resumes with another cipher suite", kAlertIllegalParameter);
    m_resumed = true;
  }
  const Tls12Suite* suite = Tls12Suite::find(suiteId);
  if (!contains(m_hello.offeredCipherSuites(), suiteId)) {
    return fail("server chose a cipher suite not offered", kAlertIllegalParameter);
  }
  if (!suite) return fail("server chose TLS 1.2 suite " + hex16(suiteId) + ", which this client does not implement",
                          kAlertHandshakeFailure);

  std::vector<uint16_t> seen;
  while (!exts.empty()) {
    const uint16_t t = exts.u16();
    ByteReader d = exts.block(2);
    if (!exts.ok()) return fail("malformed ServerHello extensions", kAlertDecodeError);
    if (contains(seen, t)) return fail("duplicate ServerHello extension", kAlertIllegalParameter);
    seen.push_back(t);
    if (!m_hello.offersExtension(t) || tls13Only(t)) {
      return fail("unsupported ServerHello extension " + std::to_string(t), kAlertUnsupportedExtension);
    }
    switch (t) {
      case 0xff01: {  // an initial handshake: the renegotiated connection is empty
        const ByteView bound = d.block(1).rest();
        if (!bound.empty()) return fail("renegotiation_info not empty", kAlertHandshakeFailure);
        m_tls12.secureRenegotiation = true;
        break;
      }
      case 0x0017:
        m_tls12.extendedMasterSecret = true;
        break;
      case 0x0023:
        m_tls12.ticketExpected = true;
        break;
      case 0x0005:
        m_tls12.statusExpected = true;
        break;
      case 0x0010:
        if (!m_tls12.nextProtocol.empty()) return fail("server answers with both ALPN and NPN", kAlertIllegalParameter);
        if (!takeAlpn(d.rest())) return false;
        break;
      case 0x000b: {
        const ByteView formats = d.block(1).rest();
        if (std::find(formats.begin(), formats.end(), uint8_t{0}) == formats.end()) {
          return fail("server takes no uncompressed points", kAlertIllegalParameter);
        }
        break;
      }
      case 0x001c: {
        const uint16_t limit = d.u16();
        if (limit < 64) return fail("record_size_limit below 64", kAlertIllegalParameter);
        m_sendLimit = std::min<size_t>(limit, kMaxPlaintext);
        break;
      }
      case 0x3374:  // NPN, which the 360 Browser's Chromium still spoke
        if (!m_alpn.empty()) return fail("server answers with both ALPN and NPN", kAlertIllegalParameter);
        if (!takeNextProtocol(d.rest())) return fail("malformed next protocol negotiation", kAlertDecodeError);
        break;
      default:
        d.rest();  // signed certificate timestamps and the like are not checked
        break;
    }
    // Empty extensions must be empty; the others must be read to their end.
    if ((t == 0x0017 || t == 0x0023 || t == 0x0005) && !d.empty()) return fail("malformed ServerHello extension", kAlertDecodeError);
    if (!d.ok() || !d.empty()) return fail("malformed ServerHello extension", kAlertDecodeError);
  }
  m_version = 0x0303;
  m_tls12.suite = suite;
  m_tls12.serverRandom.assign(random.begin(), random.end());
  append(m_transcript, whole);
  if (!m_resumed) {
    m_state = State::WaitCertificate12;
    return true;
  }
  // RFC 7627 section 5.3: a resumption keeps extended master secret exactly as the session had it.
  if (m_tls12.extendedMasterSecret != m_offeredTicket->extendedMasterSecret) {
    return fail("server resumes a session with extended master secret changed", kAlertHandshakeFailure);
  }
  m_tls12.masterSecret = m_offeredTicket->psk;
  logSecret("CLIENT_RANDOM", m_tls12.masterSecret);
  deriveKeys12();
  m_state = State::WaitChangeCipherSpec12;
  return true;
}

bool ClientEngine::processHandshake12(uint8_t type, ByteView body, ByteView whole) {
  if (type == kHelloRequest) {
    // Renegotiation is never done: a server's request gets the warning (RFC 5746 section 4.2).
    if (m_state != State::Connected || !body.empty()) return fail("unexpected HelloRequest", kAlertUnexpectedMessage);
    const uint8_t alert[2] = {1, kAlertNoRenegotiation};
    append(m_output, m_write.seal(kContentAlert, alert));
    return true;
  }
  switch (m_state) {
    case State::WaitCertificate12:
      if (type != kCertificate) break;
      append(m_transcript, whole);
      return onCertificate12(body);
    case State::WaitKeyExchange12:
      if (type == kCertificateStatus && m_tls12.statusExpected) {
        m_tls12.statusExpected = false;  // stapled OCSP is taken and not read, as with TLS 1.3
        append(m_transcript, whole);
        return true;
      }
      if (m_tls12.suite->keyExchange == Tls12KeyExchange::Rsa) {
        // RSA key exchange has no ServerKeyExchange: what follows the certificate comes next.
        if (type != kCertificateRequest && type != kServerHelloDone) break;
        m_state = State::WaitServerHelloDone12;
        return processHandshake12(type, body, whole);
      }
      if (type != kServerKeyExchange) break;
      append(m_transcript, whole);
      return onServerKeyExchange12(body);
    case State::WaitServerHelloDone12:
      if (type == kCertificateRequest && !m_certRequested) {
        ByteReader r(body);
        r.block(1);  // certificate types
        r.block(2);  // signature algorithms
        r.block(2);  // authorities
        if (!r.ok() || !r.empty()) return fail("malformed CertificateRequest", kAlertDecodeError);
        m_certRequested = true;
        append(m_transcript, whole);
        return true;
      }
      if (type != kServerHelloDone) break;
      if (!body.empty()) return fail("malformed ServerHelloDone", kAlertDecodeError);
      append(m_transcript, whole);
      return onServerHelloDone12();
    case State::WaitChangeCipherSpec12:
      if (type != kNewSessionTicket || !m_tls12.ticketExpected) break;
      {
        ByteReader r(body);
        const ByteView hint = r.bytes(4);
        const ByteView ticket = r.block(2).rest();
        if (!r.ok() || !r.empty()) return fail("malformed NewSessionTicket", kAlertDecodeError);
        m_tls12.ticketExpected = false;
        ++m_tickets;
        append(m_transcript, whole);
        return storeTicket12(hint, ticket);
      }
    case State::WaitFinished12:
      if (type != kFinished) break;
      return onFinished12(body);
    case State::Connected:
      break;
    default:
      break;
  }
  return fail("unexpected TLS 1.2 handshake message " + std::to_string(type), kAlertUnexpectedMessage);
}

bool ClientEngine::onCertificate12(ByteView body) {
  ByteReader r(body);
  ByteReader list = r.block(3);
  if (!r.ok() || !r.empty()) return fail("malformed Certificate", kAlertDecodeError);
  std::vector<ByteView> chain;
  while (!list.empty()) {
    chain.push_back(list.block(3).rest());
    if (!list.ok()) return fail("malformed Certificate entry", kAlertDecodeError);
  }
  if (!acceptCertificates(chain)) return false;
  EVP_PKEY* key = X509_get0_pubkey(m_certs.front());
  if (!key) return fail("server certificate's key cannot be read", kAlertBadCertificate);
  if (EVP_PKEY_get_base_id(key) != m_tls12.suite->certificateKeyType()) {
    return fail("server certificate's key does not fit the suite it chose", kAlertBadCertificate);
  }
  m_state = State::WaitKeyExchange12;
  return true;
}

bool ClientEngine::onServerKeyExchange12(ByteView body) {
  ByteReader r(body);
  const bool dhe = m_tls12.suite->keyExchange == Tls12KeyExchange::Dhe;
  uint16_t group = 0;
  ByteView point, prime, generator;
  if (dhe) {
    prime = r.block(2).rest();
    generator = r.block(2).rest();
    point = r.block(2).rest();
  } else {
    if (r.u8() != 3 && r.ok()) return fail("ServerKeyExchange without a named curve", kAlertIllegalParameter);
    group = r.u16();
    point = r.block(1).rest();
  }
  const size_t paramsLength = body.size() - r.remaining();
  const uint16_t scheme = r.u16();
  const ByteView signature = r.block(2).rest();
  if (!r.ok() || !r.empty()) return fail("malformed ServerKeyExchange", kAlertDecodeError);
  if (!dhe && (!contains(m_hello.offeredGroups(), group) || group == kGroupX25519MLKEM768 || !KeyShare::supported(group))) {
    return fail("server chose ECDHE group " + hex16(group) + " that the hello did not offer for TLS 1.2",
                kAlertIllegalParameter);
  }
  if (!contains(m_hello.offeredSignatureAlgorithms(), scheme)) {
    return fail("server signed with an algorithm not offered", kAlertIllegalParameter);
  }
  // Signed: client random, server random, then the key exchange parameters as sent.
  Bytes content(m_hello.random().begin(), m_hello.random().end());
  append(content, m_tls12.serverRandom);
  append(content, body.first(paramsLength));
  if (!verifyHandshakeSignature(m_certs.front(), scheme, content, signature, SignatureContext::Tls12KeyExchange)) {
    return fail("server key exchange signature invalid", kAlertDecryptError);
  }
  if (dhe) {
    FfdheAgreement agreed = ffdheAgree(prime, generator, point);
    if (!agreed.error.empty()) return fail(agreed.error, kAlertIllegalParameter);
    m_tls12.clientKeyExchange = std::move(agreed.clientPublic);
    m_tls12.preMasterSecret = std::move(agreed.preMasterSecret);
  } else {
    // A fresh key for the server's curve, as a browser draws one.
    const KeyShare ecdhe = KeyShare::generate(group, m_rng);
    auto secret = ecdhe.sharedSecret(point);
    if (!secret) return fail("bad server ECDHE point", kAlertIllegalParameter);
    m_tls12.clientKeyExchange = ecdhe.publicKey();
    m_tls12.preMasterSecret = std::move(*secret);
    m_group = group;
  }
  m_state = State::WaitServerHelloDone12;
  return true;
}

bool ClientEngine::makeRsaKeyExchange12() {
  // The version is the hello's (RFC 5246 section 7.4.7.1), then 46 random bytes.
  Bytes secret = {0x03, 0x03};
  secret.resize(48);
  m_rng.fill(std::span<uint8_t>(secret).subspan(2));
  auto encrypted = rsaEncryptPreMasterSecret(X509_get0_pubkey(m_certs.front()), secret);
  if (!encrypted) return fail("cannot encrypt to the server's RSA key", kAlertBadCertificate);
  m_tls12.clientKeyExchange = std::move(*encrypted);
  m_tls12.preMasterSecret = std::move(secret);
  return true;
}

bool ClientEngine::onServerHelloDone12() {
  const Tls12Suite& suite = *m_tls12.suite;
  if (suite.keyExchange == Tls12KeyExchange::Rsa && !makeRsaKeyExchange12()) return false;
  Bytes certificate;
  if (m_certRequested) {
    const uint8_t noCertificates[3] = {0, 0, 0};
    certificate = handshakeMessage(kCertificate, noCertificates);
    append(m_transcript, certificate);
  }
  // ECDHE's point has a one-byte length, DHE's value and RSA's ciphertext a two-byte one.
  Bytes exchange;
  ByteWriter w(exchange);
  if (suite.keyExchange == Tls12KeyExchange::Ecdhe) {
    w.u8(static_cast<uint8_t>(m_tls12.clientKeyExchange.size()));
  } else {
    w.u16(static_cast<uint16_t>(m_tls12.clientKeyExchange.size()));
  }
  w.bytes(m_tls12.clientKeyExchange);
  Bytes m = handshakeMessage(kClientKeyExchange, exchange);
  append(m_transcript, m);
  if (m_config.helloTemplate.packClientFlight) {
    append(certificate, m);
    append(m_output, plainRecord(kContentHandshake, certificate));
  } else {
    if (!certificate.empty()) append(m_output, plainRecord(kContentHandshake, certificate));
    append(m_output, plainRecord(kContentHandshake, m));
  }

  Bytes seed(m_hello.random().begin(), m_hello.random().end());
  append(seed, m_tls12.serverRandom);
  if (m_tls12.extendedMasterSecret) {
    m_tls12.masterSecret = tls12Prf(suite.prfHash, m_tls12.preMasterSecret, "extended master secret",
                                    transcriptHash12(), 48);
  } else {
    m_tls12.masterSecret = tls12Prf(suite.prfHash, m_tls12.preMasterSecret, "master secret", seed, 48);
  }
  OPENSSL_cleanse(m_tls12.preMasterSecret.data(), m_tls12.preMasterSecret.size());
  m_tls12.preMasterSecret.clear();
  m_tls12.clientKeyExchange.clear();
  logSecret("CLIENT_RANDOM", m_tls12.masterSecret);

  deriveKeys12();
  startWriting12();
  sendHandshake(handshakeMessage(kFinished, finishedVerifyData12("client finished")));
  m_state = State::WaitChangeCipherSpec12;
  // False Start skips the Finished check's downgrade protection, so only forward-secret AEAD
  // suites with a chosen protocol qualify, as in BoringSSL.
  m_falseStart = m_config.helloTemplate.falseStart && suite.keyExchange == Tls12KeyExchange::Ecdhe && suite.aead() &&
                 !m_alpn.empty();
  return true;
}

void ClientEngine::deriveKeys12() {
  // The key block: client and server MAC keys, write keys, then IVs (RFC 5246 section 6.3).
  // CBC's IVs come with each record, so only an AEAD's fixed IVs are taken.
  const Tls12Suite& suite = *m_tls12.suite;
  Bytes expansionSeed(m_tls12.serverRandom);
  append(expansionSeed, ByteView(m_hello.random()));
  const size_t mac = suite.macLength(), k = suite.keyLength, iv = suite.fixedIvLength;
  Bytes block = tls12Prf(suite.prfHash, m_tls12.masterSecret, "key expansion", expansionSeed, 2 * mac + 2 * k + 2 * iv);
  const ByteView b(block);
  const auto part = [&](size_t at, size_t n) { return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at),
                                                            b.begin() + static_cast<std::ptrdiff_t>(at + n)); };
  m_tls12.clientMacKey = part(0, mac);
  m_tls12.serverMacKey = part(mac, mac);
  m_tls12.clientKey = part(2 * mac, k);
  m_tls12.serverKey = part(2 * mac + k, k);
  m_tls12.clientIv = part(2 * mac + 2 * k, iv);
  m_tls12.serverIv = part(2 * mac + 2 * k + iv, iv);
  OPENSSL_cleanse(block.data(), block.size());
}

// NPN (draft-agl-tls-nextprotoneg-04): the first of the server's protocols that the hello's
// ALPN list has, else the client's first, as Chromium chose.
bool ClientEngine::takeNextProtocol(ByteView data) {
  ByteReader r(data);
  const std::vector<std::string> ours = m_hello.offeredAlpn();
  std::string chosen;
  while (!r.empty()) {
    const ByteView p = r.block(1).rest();
    if (!r.ok() || p.empty()) return false;
    const std::string name(p.begin(), p.end());
    if (chosen.empty() && std::find(ours.begin(), ours.end(), name) != ours.end()) chosen = name;
  }
  if (chosen.empty()) chosen = ours.empty() ? "http/1.1" : ours.front();
  m_tls12.nextProtocol = chosen;
  return true;
}

// The client's ChangeCipherSpec and its direction on the new keys, then its NextProtocol when
// NPN was negotiated (padded so the message is 32 bytes longer than its padding needs).
void ClientEngine::startWriting12() {
  const Tls12Suite& suite = *m_tls12.suite;
  const uint8_t ccs[6] = {kContentChangeCipherSpec, 3, 3, 0, 1, 1};
  append(m_output, ccs);
  if (suite.aead()) {
    m_write.setTls12Keys(suite.cipher, m_tls12.clientKey, m_tls12.clientIv);
  } else {
    m_write.setTls12MacKeys(suite.cipher, suite.mac, m_tls12.clientKey, m_tls12.clientMacKey);
  }
  OPENSSL_cleanse(m_tls12.clientKey.data(), m_tls12.clientKey.size());
  OPENSSL_cleanse(m_tls12.clientMacKey.data(), m_tls12.clientMacKey.size());
  if (m_tls12.nextProtocol.empty()) return;
  const std::string& p = m_tls12.nextProtocol;
  const size_t padding = 32 - ((p.size() + 2) % 32);
  Bytes body;
  ByteWriter w(body);
  w.u8(static_cast<uint8_t>(p.size()));
  w.text(p);
  w.u8(static_cast<uint8_t>(padding));
  body.resize(body.size() + padding, 0);
  sendHandshake(handshakeMessage(kNextProtocol, body));
  m_alpn = p;
}

bool ClientEngine::onChangeCipherSpec12() {
  if (m_tls12.ticketExpected) return fail("server skipped the NewSessionTicket it announced", kAlertUnexpectedMessage);
  const Tls12Suite& suite = *m_tls12.suite;
  if (suite.aead()) {
    m_read.setTls12Keys(suite.cipher, m_tls12.serverKey, m_tls12.serverIv);
  } else {
    m_read.setTls12MacKeys(suite.cipher, suite.mac, m_tls12.serverKey, m_tls12.serverMacKey);
  }
  OPENSSL_cleanse(m_tls12.serverKey.data(), m_tls12.serverKey.size());
  OPENSSL_cleanse(m_tls12.serverMacKey.data(), m_tls12.serverMacKey.size());
  m_state = State::WaitFinished12;
  return true;
}

bool ClientEngine::onFinished12(ByteView body) {
  const Bytes expected = finishedVerifyData12("server finished");
  if (body.size() != expected.size() || CRYPTO_memcmp(body.data(), expected.data(), expected.size()) != 0) {
    return fail("server Finished does not verify", kAlertDecryptError);
  }
  if (m_resumed) {
    // The abbreviated handshake: the server spoke first, the client's CCS and Finished follow.
    append(m_transcript, handshakeMessage(kFinished, body));
    startWriting12();
    sendHandshake(handshakeMessage(kFinished, finishedVerifyData12("client finished")));
    // A session whose ticket the server did not replace stays usable, as browsers reuse it.
    if (!m_tls12.ticketStored) m_config.sessions->store(sessionKey(), std::move(*m_offeredTicket));
  }
  m_state = State::Connected;
  return true;
}

bool ClientEngine::storeTicket12(ByteView lifetimeHint, ByteView ticket) {
  if (!resumable() || ticket.empty()) return true;
  // No hint leaves the lifetime to the client: BoringSSL's two hours.
  const uint32_t hint = uint32_t{lifetimeHint[0]} << 24 | uint32_t{lifetimeHint[1]} << 16 |
                        uint32_t{lifetimeHint[2]} << 8 | lifetimeHint[3];
  SessionTicket t;
  t.version = 0x0303;
  t.ticket.assign(ticket.begin(), ticket.end());
  t.psk = m_tls12.masterSecret;
  t.suite = m_tls12.suite->id;
  t.extendedMasterSecret = m_tls12.extendedMasterSecret;
  t.issued = std::chrono::steady_clock::now();
  t.lifetime = std::chrono::seconds(hint ? hint : 7200);
  m_config.sessions->store(sessionKey(), std::move(t));
  m_tls12.ticketStored = true;
  return true;
}

Bytes ClientEngine::transcriptHash12() const {
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  if (EVP_Digest(m_transcript.data(), m_transcript.size(), digest.data(), &len, m_tls12.suite->prfHash, nullptr) != 1) {
    throw std::runtime_error("transcript hash failed");
  }
  digest.resize(len);
  return digest;
}

Bytes ClientEngine::finishedVerifyData12(std::string_view label) const {
  return tls12Prf(m_tls12.suite->prfHash, m_tls12.masterSecret, label, transcriptHash12(), 12);
}

}  // namespace browsertls
