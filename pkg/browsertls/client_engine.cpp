#include "browsertls/client_engine.h"

#include "browsertls/certificate_compression.h"
#include "browsertls/handshake_codes.h"
#include "browsertls/signature_check.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace browsertls {

using namespace handshake;

ClientEngine::ClientEngine(ClientConfig config)
    : m_config(std::move(config)),
      m_rng(m_config.rng ? *m_config.rng : RandomSource::system()),
      m_hello(ClientHello::build(m_config.helloTemplate, m_config.serverName, m_rng)) {}

ClientEngine::~ClientEngine() { clearCerts(); }

void ClientEngine::clearCerts() {
  for (X509* c : m_certs) X509_free(c);
  m_certs.clear();
}

void ClientEngine::start() {
  if (m_state != State::Idle) return;
  // Hellos without TLS 1.3 (Android 11, 360) go out as they are and can only end in TLS 1.2.
  offerTicket();
  m_clientHelloBytes = m_hello.marshal();
  m_transcript = m_clientHelloBytes;
  Bytes rec;
  ByteWriter w(rec);
  w.u8(kContentHandshake);
  w.u16(0x0301);
  w.u16(static_cast<uint16_t>(m_clientHelloBytes.size()));
  w.bytes(m_clientHelloBytes);
  append(m_output, rec);
  m_state = State::WaitServerHello;
}

std::string ClientEngine::sessionKey() const {
  const CertificatePolicy& c = m_config.certificates;
  return m_config.serverName + '\n' + c.verifyName + '\n' + c.pinSha256 + '\n' + c.caFile + '\n' +
         (c.verifyChain ? "chain" : "none");
}

// The newest ticket for this server goes into the hello as its last extension, bound to the
// hello by the binder (RFC 8446 section 4.2.11).
void ClientEngine::offerTicket() {
  if (!resumable()) return;
  m_offeredTicket = m_config.sessions->take(sessionKey());
  if (!m_offeredTicket) return;
  if (m_offeredTicket->version == 0x0303) {
    // TLS 1.2 (RFC 5077): the ticket in session_ticket, and a session id to tell the resumption by.
    if (!contains(m_hello.offeredCipherSuites(), m_offeredTicket->suite) || !m_hello.setSessionTicket(m_offeredTicket->ticket)) {
      m_offeredTicket.reset();
      return;
    }
    if (m_hello.sessionId().empty()) {
      Bytes id(32);
      m_rng.fill(id);
      m_hello.setSessionId(id);
    }
    return;
  }
  const CipherSuite* suite = CipherSuite::find(m_offeredTicket->suite);
  if (!suite || !m_config.helloTemplate.offersTls13() || !m_config.helloTemplate.find(ExtKind::PskKeyExchangeModes)) {
    m_offeredTicket.reset();
    return;
  }
  const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                         m_offeredTicket->issued);
  m_hello.offerPsk(m_offeredTicket->ticket, static_cast<uint32_t>(age.count()) + m_offeredTicket->ageAdd,
                   suite->hashLength);
  const Bytes hello = m_hello.marshal();
  const KeySchedule ks(*suite);
  const size_t binders = 2 + 1 + suite->hashLength;
  m_hello.setPskBinder(ks.pskBinder(m_offeredTicket->psk, ByteView(hello).first(hello.size() - binders)));
}

bool ClientEngine::fail(const std::string& why, uint8_t alert) {
  if (m_state == State::Failed) return false;
  if (m_error.empty()) m_error = why;
  const uint8_t body[2] = {2, alert};
  if (m_write.active()) {
    append(m_output, m_write.seal(kContentAlert, body));
  } else if (m_state != State::Idle) {
    const uint8_t rec[7] = {kContentAlert, 3, 3, 0, 2, 2, alert};
    append(m_output, rec);
  }
  m_state = State::Failed;
  return false;
}

Bytes ClientEngine::takeOutput() { return std::exchange(m_output, {}); }

bool ClientEngine::feed(ByteView in) {
  if (m_state == State::Failed) return false;
  // Records are taken from m_inputStart on; the taken front is dropped only once it is most of
  // the buffer, so a read that brought several records is not moved up once per record.
  if (m_inputStart > 0 && m_inputStart >= m_input.size() - m_inputStart) {
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(m_inputStart));
    m_inputStart = 0;
  }
  append(m_input, in);
  size_t pos = m_inputStart;
  while (m_state != State::Failed && m_input.size() - pos >= 5) {
    ByteView header(m_input.data() + pos, 5);
    size_t len = (size_t{header[3]} << 8) | header[4];
    if (len > maxRecord()) return fail("record too long", kAlertRecordOverflow);
    if (m_input.size() - pos - 5 < len) break;
    ByteView body(m_input.data() + pos + 5, len);
    pos += 5 + len;
    if (!processRecord(header[0], header, body)) break;
    // What follows an application record may not be this connection's TLS at all (a flow that
    // leaves TLS after it reads those bytes raw, see drainBuffered): it waits until this is read.
    if (available() > 0) break;
  }
  m_inputStart = pos;
  if (m_inputStart == m_input.size()) {
    m_input.clear();
    m_inputStart = 0;
  }
  return m_state != State::Failed;
}

bool ClientEngine::recordBuffered() const {
  const size_t left = m_input.size() - m_inputStart;
  if (m_state == State::Failed || left < 5) return false;
  const size_t len = (size_t{m_input[m_inputStart + 3]} << 8) | m_input[m_inputStart + 4];
  return len > maxRecord() || left - 5 >= len;
}

bool ClientEngine::processRecord(uint8_t type, ByteView header, ByteView body) {
  if (m_state == State::PeerClosed) return true;  // nothing counts after close_notify
  Bytes plain;
  if (type == kContentChangeCipherSpec && m_version == 0x0303) {
    // TLS 1.2: the server's CCS switches its direction to the new keys.
    if (m_state != State::WaitChangeCipherSpec12 || body.size() != 1 || body[0] != 1 || !m_handshake.empty()) {
      return fail("unexpected change_cipher_spec", kAlertUnexpectedMessage);
    }
    return onChangeCipherSpec12();
  }
  if (type == kContentChangeCipherSpec) {
    // Compatibility mode: one plain CCS may arrive during the handshake and is dropped.
    if (established() || body.size() != 1 || body[0] != 1) {
      return fail("unexpected change_cipher_spec", kAlertUnexpectedMessage);
    }
    return true;
  }
  if (m_read.active()) {
    // TLS 1.3 hides the type inside; TLS 1.2 records keep theirs.
    if (m_version != 0x0303 && type != kContentApplicationData) {
      return fail("unprotected record after keys changed", kAlertUnexpectedMessage);
    }
    auto opened = m_read.open(header, body);
    if (!opened) return fail("record authentication failed", kAlertBadRecordMac);
    type = opened->type;
    plain = std::move(opened->plaintext);
  } else {
    if (type != kContentHandshake && type != kContentAlert) {
      return fail("unexpected record before handshake keys", kAlertUnexpectedMessage);
    }
    plain.assign(body.begin(), body.end());
  }

  switch (type) {
    case kContentAlert: {
      if (plain.size() != 2) return fail("malformed alert", kAlertDecodeError);
      // TLS 1.2 warnings (no_renegotiation and the like) leave the connection up.
      if (m_version == 0x0303 && plain[0] == 1 && plain[1] != kAlertCloseNotify) return true;
      if (plain[1] == kAlertCloseNotify) {
        m_state = established() ? State::PeerClosed : State::Failed;
        if (m_state == State::Failed) m_error = "connection closed during handshake";
        return true;
      }
      m_error = "server sent alert " + std::to_string(plain[1]) + alertName(plain[1]);
      m_state = State::Failed;
      return false;
    }
    case kContentHandshake: {
      if (plain.empty()) return fail("empty handshake record", kAlertUnexpectedMessage);
      append(m_handshake, plain);
      while (m_handshake.size() >= 4) {
        size_t len = (size_t{m_handshake[1]} << 16) | (size_t{m_handshake[2]} << 8) | m_handshake[3];
        if (len > kMaxHandshakeMessage) return fail("handshake message too long", kAlertDecodeError);
        if (m_handshake.size() < 4 + len) break;
        Bytes whole(m_handshake.begin(), m_handshake.begin() + static_cast<std::ptrdiff_t>(4 + len));
        m_handshake.erase(m_handshake.begin(), m_handshake.begin() + static_cast<std::ptrdiff_t>(4 + len));
        const uint64_t epoch = m_read.epoch();
        if (!processHandshake(whole[0], ByteView(whole).subspan(4), whole)) return false;
        // A key change must fall on a record boundary (RFC 8446 section 5.1).
        if (epoch != m_read.epoch() && !m_handshake.empty()) {
          return fail("handshake data across a key change", kAlertUnexpectedMessage);
        }
      }
      return true;
    }
    case kContentApplicationData:
      if (!established()) return fail("application data before handshake end", kAlertUnexpectedMessage);
      if (!m_handshake.empty()) return fail("application data inside a handshake message", kAlertUnexpectedMessage);
      if (m_appOffset == m_appData.size()) {
        // Nothing left unread: the record's plaintext becomes the buffer, uncopied.
        m_appData = std::move(plain);
        m_appOffset = 0;
      } else {
        append(m_appData, plain);
      }
      return true;
    default:
      return fail("unknown record type", kAlertUnexpectedMessage);
  }
}

bool ClientEngine::processHandshake(uint8_t type, ByteView body, ByteView whole) {
  if (m_version == 0x0303) return processHandshake12(type, body, whole);
  switch (m_state) {
    case State::WaitServerHello:
      if (type != kServerHello) break;
      return onServerHello(body, whole);
    case State::WaitEncryptedExtensions:
      if (type != kEncryptedExtensions) break;
      append(m_transcript, whole);
      return onEncryptedExtensions(body);
    case State::WaitCertificate:
      if (type == kCertificateRequest && !m_certRequested) {
        ByteReader r(body);
        ByteView ctx = r.block(1).rest();
        r.block(2);
        if (!r.ok() || !r.empty()) return fail("malformed CertificateRequest", kAlertDecodeError);
        m_certRequested = true;
        m_certRequestContext.assign(ctx.begin(), ctx.end());
        append(m_transcript, whole);
        return true;
      }
      if (type == kCompressedCertificate) {
        append(m_transcript, whole);
        return onCompressedCertificate(body);
      }
      if (type != kCertificate) break;
      append(m_transcript, whole);
      return onCertificate(body);
    case State::WaitCertificateVerify:
      if (type != kCertificateVerify) break;
      if (!onCertificateVerify(body)) return false;
      append(m_transcript, whole);
      return true;
    case State::WaitFinished:
      if (type != kFinished) break;
      return onFinished(body);
    case State::Connected:
      return onPostHandshake(type, body);
    default:
      break;
  }
  return fail("unexpected handshake message " + std::to_string(type), kAlertUnexpectedMessage);
}

bool ClientEngine::onServerHello(ByteView body, ByteView whole) {
  {
    // Without supported_versions the server answers with its legacy version: TLS 1.2 or older.
    ByteReader peek(body);
    peek.bytes(2 + 32);
    peek.block(1);
    peek.bytes(3);
    if (peek.empty() || !hasExtension(peek.block(2), 0x002b)) return onServerHello12(body, whole);
  }
  ByteReader r(body);
  uint16_t version = r.u16();
  ByteView random = r.bytes(32);
  ByteView sessionId = r.block(1).rest();
  uint16_t suiteId = r.u16();
  uint8_t compression = r.u8();
  ByteReader exts = r.block(2);
  if (!r.ok() || !r.empty()) return fail("malformed ServerHello", kAlertDecodeError);
  const bool isRetry = std::memcmp(random.data(), kRetryRandom, 32) == 0;

  uint16_t selectedVersion = 0, group = 0;
  ByteView share, cookie;
  bool haveShare = false;
  std::vector<uint16_t> seen;
  while (!exts.empty()) {
    uint16_t t = exts.u16();
    ByteReader d = exts.block(2);
    if (!exts.ok()) return fail("malformed ServerHello extensions", kAlertDecodeError);
    if (contains(seen, t)) return fail("duplicate ServerHello extension", kAlertIllegalParameter);
    seen.push_back(t);
    if (t == 0x002b) {
      selectedVersion = d.u16();
    } else if (t == 0x0033) {
      group = d.u16();
      if (!isRetry) {
        share = d.block(2).rest();
        haveShare = true;
      }
    } else if (t == 0x002c && isRetry) {
      cookie = d.block(2).rest();
      if (cookie.empty()) d.fail();
    } else if (t == 0x0029 && !isRetry && m_offeredTicket && m_offeredTicket->version == 0x0304) {
      if (d.u16() != 0) return fail("server selected a PSK that was not offered", kAlertIllegalParameter);
      m_resumed = true;
    } else {
      return fail("unsupported ServerHello extension " + std::to_string(t), kAlertUnsupportedExtension);
    }
    if (!d.ok() || !d.empty()) return fail("malformed ServerHello extension", kAlertDecodeError);
  }
  if (selectedVersion != 0x0304) {
    return fail("server selected version " + std::to_string(selectedVersion) + " in supported_versions",
                kAlertIllegalParameter);
  }
  m_version = 0x0304;
  if (version != 0x0303 || compression != 0) return fail("bad ServerHello legacy fields", kAlertIllegalParameter);
  const Bytes& sid = m_hello.sessionId();
  if (sessionId.size() != sid.size() || !std::equal(sid.begin(), sid.end(), sessionId.begin())) {
    return fail("ServerHello session id does not echo ours", kAlertIllegalParameter);
  }
  const CipherSuite* suite = CipherSuite::find(suiteId);
  if (!suite || !contains(m_hello.offeredCipherSuites(), suiteId)) {
    return fail("server chose a cipher suite not offered", kAlertIllegalParameter);
  }
  if (m_suite && m_suite != suite) return fail("cipher suite changed after HelloRetryRequest", kAlertIllegalParameter);
  m_suite = suite;
  m_keys = std::make_unique<KeySchedule>(*suite);

  if (isRetry) {
    if (m_retried) return fail("second HelloRetryRequest", kAlertUnexpectedMessage);
    if (!contains(seen, 0x0033) && cookie.empty()) return fail("HelloRetryRequest changes nothing", kAlertIllegalParameter);
    m_retried = true;
    uint16_t retryGroup = group;
    if (retryGroup == 0) {
      for (const auto& s : m_hello.keyShares()) retryGroup = s.group();
    }
    if (!contains(seen, 0x0033)) {
      return fail("HelloRetryRequest without key_share is not supported", kAlertIllegalParameter);
    }
    // The ticket is not offered again: its binder would need the new transcript.
    m_hello.dropPsk();
    m_offeredTicket.reset();
    if (!m_hello.retry(retryGroup, cookie, m_rng)) {
      return fail("HelloRetryRequest names a group not offered", kAlertIllegalParameter);
    }
    // The transcript restarts with a hash of the first hello (RFC 8446 section 4.4.1).
    Bytes hashed = handshakeMessage(kMessageHash, m_keys->hash(m_clientHelloBytes));
    m_transcript = hashed;
    append(m_transcript, whole);
    m_clientHelloBytes = m_hello.marshal();
    append(m_transcript, m_clientHelloBytes);
    // A dummy change_cipher_spec precedes the second hello in compatibility mode.
    const uint8_t ccs[6] = {kContentChangeCipherSpec, 3, 3, 0, 1, 1};
    append(m_output, ccs);
    append(m_output, plainRecord(kContentHandshake, m_clientHelloBytes));
    return true;
  }

  if (!haveShare) return fail("ServerHello without key share", kAlertMissingExtension);
  const KeyShare* mine = nullptr;
  for (const auto& s : m_hello.keyShares()) {
    if (s.group() == group) mine = &s;
  }
  if (!mine) return fail("server chose a key share group not offered", kAlertIllegalParameter);
  auto secret = mine->sharedSecret(share);
  if (!secret) return fail("bad server key share", kAlertIllegalParameter);
  m_group = group;
  append(m_transcript, whole);
  if (m_resumed && CipherSuite::find(m_offeredTicket->suite)->hash != suite->hash) {
    return fail("server resumed with a suite of another hash", kAlertIllegalParameter);
  }
  m_keys->startHandshake(*secret, m_transcript, m_resumed ? ByteView(m_offeredTicket->psk) : ByteView());
  logSecret("CLIENT_HANDSHAKE_TRAFFIC_SECRET", m_keys->clientHandshakeSecret());
  logSecret("SERVER_HANDSHAKE_TRAFFIC_SECRET", m_keys->serverHandshakeSecret());
  m_read.setSecret(*m_keys, m_keys->serverHandshakeSecret());
  m_state = State::WaitEncryptedExtensions;
  return true;
}

bool ClientEngine::onEncryptedExtensions(ByteView body) {
  ByteReader r(body);
  ByteReader exts = r.block(2);
  if (!r.ok() || !r.empty()) return fail("malformed EncryptedExtensions", kAlertDecodeError);
  std::vector<uint16_t> seen;
  while (!exts.empty()) {
    uint16_t t = exts.u16();
    ByteReader d = exts.block(2);
    if (!exts.ok()) return fail("malformed EncryptedExtensions", kAlertDecodeError);
    if (contains(seen, t)) return fail("duplicate EncryptedExtensions extension", kAlertIllegalParameter);
    seen.push_back(t);
    if (t == 0x0010) {
      if (!takeAlpn(d.rest())) return false;
    } else if (t == 0x002b || t == 0x0033 || t == 0x002c || t == 0x000d || t == 0x0029) {
      // Extensions that only a ServerHello or HelloRetryRequest may carry.
      return fail("extension " + std::to_string(t) + " not allowed in EncryptedExtensions", kAlertIllegalParameter);
    }
  }
  // A resumed session's server proved itself by the PSK: no certificate follows.
  m_state = m_resumed ? State::WaitFinished : State::WaitCertificate;
  return true;
}

bool ClientEngine::takeAlpn(ByteView data) {
  ByteReader d(data);
  ByteReader list = d.block(2);
  ByteReader name = list.block(1);
  // rest() consumes the reader, so take the view before anything reads its size.
  const ByteView protoBytes = name.rest();
  std::string proto(reinterpret_cast<const char*>(protoBytes.data()), protoBytes.size());
  if (!d.ok() || !list.ok() || !list.empty() || !d.empty() || proto.empty()) {
    return fail("malformed ALPN", kAlertDecodeError);
  }
  auto offered = m_hello.offeredAlpn();
  if (std::find(offered.begin(), offered.end(), proto) == offered.end()) {
    return fail("server chose ALPN \"" + proto + "\" that was not offered", kAlertNoApplicationProtocol);
  }
  m_alpn = proto;
  return true;
}

bool ClientEngine::onCertificate(ByteView body) {
  ByteReader r(body);
  r.block(1);
  ByteReader list = r.block(3);
  if (!r.ok() || !r.empty()) return fail("malformed Certificate", kAlertDecodeError);
  std::vector<ByteView> chain;
  while (!list.empty()) {
    chain.push_back(list.block(3).rest());
    list.block(2);
    if (!list.ok()) return fail("malformed Certificate entry", kAlertDecodeError);
  }
  if (!acceptCertificates(chain)) return false;
  m_state = State::WaitCertificateVerify;
  return true;
}

bool ClientEngine::acceptCertificates(const std::vector<ByteView>& chain) {
  clearCerts();
  for (ByteView der : chain) {
    if (der.empty()) return fail("malformed Certificate entry", kAlertDecodeError);
    const unsigned char* p = der.data();
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert || p != der.data() + der.size()) {
      X509_free(cert);
      return fail("bad certificate encoding", kAlertBadCertificate);
    }
    m_certs.push_back(cert);
  }
  std::string why = CertificateCheck::run(m_config.certificates, m_certs);
  if (!why.empty()) return fail(why, kAlertBadCertificate);
  if (m_certs.empty()) return fail("no server certificate presented", kAlertBadCertificate);
  return true;
}

// RFC 8879: only an algorithm the hello offered, and the announced length bounds the output.
bool ClientEngine::onCompressedCertificate(ByteView body) {
  const ExtensionTemplate* offered = m_config.helloTemplate.find(ExtKind::CompressCertificate);
  ByteReader r(body);
  const uint16_t algorithm = r.u16();
  const uint32_t length = r.u24();
  ByteView compressed = r.block(3).rest();
  if (!r.ok() || !r.empty() || compressed.empty()) return fail("malformed CompressedCertificate", kAlertDecodeError);
  if (!offered || !contains(offered->values, algorithm)) {
    return fail("certificate compressed with algorithm " + std::to_string(algorithm) + ", not offered",
                kAlertIllegalParameter);
  }
  if (length == 0 || length > kMaxHandshakeMessage) {
    return fail("compressed certificate announces " + std::to_string(length) + " bytes", kAlertBadCertificate);
  }
  auto certificate = decompressCertificate(algorithm, compressed, length);
  if (!certificate.message) return fail(certificate.error, kAlertBadCertificate);
  m_certCompression = algorithm;
  return onCertificate(*certificate.message);
}

bool ClientEngine::onCertificateVerify(ByteView body) {
  ByteReader r(body);
  uint16_t scheme = r.u16();
  ByteView sig = r.block(2).rest();
  if (!r.ok() || !r.empty()) return fail("malformed CertificateVerify", kAlertDecodeError);
  // Ed25519 is accepted beyond the offered list: REALITY servers sign with it whatever the hello says.
  if (scheme != 0x0807 && !contains(m_hello.offeredSignatureAlgorithms(), scheme)) {
    return fail("server signed with an algorithm not offered", kAlertIllegalParameter);
  }
  Bytes content;
  content.reserve(64 + 34 + 64);
  ByteWriter w(content);
  w.text(std::string(64, ' '));
  w.text("TLS 1.3, server CertificateVerify");
  w.u8(0);
  w.bytes(m_keys->hash(m_transcript));
  if (!verifyHandshakeSignature(m_certs.front(), scheme, content, sig, SignatureContext::Tls13CertificateVerify)) {
    return fail("server CertificateVerify signature invalid", kAlertDecryptError);
  }
  m_state = State::WaitFinished;
  return true;
}

bool ClientEngine::onFinished(ByteView body) {
  Bytes expected = m_keys->finishedVerifyData(m_keys->serverHandshakeSecret(), m_transcript);
  if (body.size() != expected.size() || CRYPTO_memcmp(body.data(), expected.data(), expected.size()) != 0) {
    return fail("server Finished does not verify", kAlertDecryptError);
  }
  append(m_transcript, handshakeMessage(kFinished, body));
  m_keys->startApplication(m_transcript);
  logSecret("CLIENT_TRAFFIC_SECRET_0", m_keys->clientApplicationSecret());
  logSecret("SERVER_TRAFFIC_SECRET_0", m_keys->serverApplicationSecret());
  m_read.setSecret(*m_keys, m_keys->serverApplicationSecret());

  // Compatibility mode: a plain change_cipher_spec before the client's encrypted flight.
  if (!m_retried) {
    const uint8_t ccs[6] = {kContentChangeCipherSpec, 3, 3, 0, 1, 1};
    append(m_output, ccs);
  }
  m_write.setSecret(*m_keys, m_keys->clientHandshakeSecret());
  if (m_certRequested) {
    Bytes cert;
    ByteWriter w(cert);
    w.u8(static_cast<uint8_t>(m_certRequestContext.size()));
    w.bytes(m_certRequestContext);
    w.u24(0);
    sendHandshake(handshakeMessage(kCertificate, cert));
  }
  Bytes verify = m_keys->finishedVerifyData(m_keys->clientHandshakeSecret(), m_transcript);
  sendHandshake(handshakeMessage(kFinished, verify));
  if (resumable()) m_resumptionSecret = m_keys->resumptionSecret(m_transcript);
  m_clientAppSecret = m_keys->clientApplicationSecret();
  m_serverAppSecret = m_keys->serverApplicationSecret();
  m_write.setSecret(*m_keys, m_clientAppSecret);
  m_state = State::Connected;
  return true;
}

void ClientEngine::logSecret(const char* label, ByteView secret) const {
#ifdef BRELM_TEST_HOOKS
  if (!m_config.keyLog) return;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string line = std::string(label) + " ";
  for (uint8_t b : m_hello.random()) line += {kHex[b >> 4], kHex[b & 15]};
  line += ' ';
  for (uint8_t b : secret) line += {kHex[b >> 4], kHex[b & 15]};
  m_config.keyLog(line);
#else
  (void)label;
  (void)secret;
#endif
}

void ClientEngine::sendHandshake(ByteView message) {
  append(m_transcript, message);
  append(m_output, m_write.seal(kContentHandshake, message));
}

bool ClientEngine::onPostHandshake(uint8_t type, ByteView body) {
  if (type == kNewSessionTicket) {
    ByteReader r(body);
    r.bytes(8);  // lifetime and age add
    r.block(1);  // nonce
    ByteView ticket = r.block(2).rest();
    r.block(2);  // extensions
    if (!r.ok() || !r.empty() || ticket.empty()) return fail("malformed NewSessionTicket", kAlertDecodeError);
    ++m_tickets;
    return storeTicket(body);
  }
  if (type == kKeyUpdate) {
    if (body.size() != 1 || body[0] > 1) return fail("malformed KeyUpdate", kAlertDecodeError);
    ++m_keyUpdates;
    m_serverAppSecret = m_keys->nextApplicationSecret(m_serverAppSecret);
    m_read.setSecret(*m_keys, m_serverAppSecret);
    if (body[0] == 1) {
      const uint8_t notRequested[1] = {0};
      append(m_output, m_write.seal(kContentHandshake, handshakeMessage(kKeyUpdate, notRequested)));
      m_clientAppSecret = m_keys->nextApplicationSecret(m_clientAppSecret);
      m_write.setSecret(*m_keys, m_clientAppSecret);
    }
    return true;
  }
  return fail("unexpected post-handshake message " + std::to_string(type), kAlertUnexpectedMessage);
}

bool ClientEngine::storeTicket(ByteView body) {
  if (!resumable()) return true;
  ByteReader r(body);
  const auto u32 = [&r] {
    const uint32_t high = r.u16();
    return high << 16 | r.u16();
  };
  SessionTicket t;
  t.lifetime = std::chrono::seconds(u32());
  t.ageAdd = u32();
  const ByteView nonce = r.block(1).rest();
  const ByteView ticket = r.block(2).rest();
  t.ticket.assign(ticket.begin(), ticket.end());
  t.psk = m_keys->ticketPsk(m_resumptionSecret, nonce);
  t.suite = m_suite->id;
  t.issued = std::chrono::steady_clock::now();
  m_config.sessions->store(sessionKey(), std::move(t));
  return true;
}

uint16_t ClientEngine::cipherSuite() const {
  if (m_tls12.suite) return m_tls12.suite->id;
  return m_suite ? m_suite->id : 0;
}

size_t ClientEngine::read(std::span<uint8_t> out) {
  size_t n = std::min(out.size(), available());
  if (n == 0) return 0;
  std::memcpy(out.data(), m_appData.data() + m_appOffset, n);
  m_appOffset += n;
  if (m_appOffset == m_appData.size()) {
    m_appData.clear();
    m_appOffset = 0;
  }
  return n;
}

bool ClientEngine::write(ByteView data) {
  if (!handshakeComplete()) return false;
  while (!data.empty()) {
    size_t n = std::min(data.size(), m_sendLimit);
    m_write.sealInto(m_output, kContentApplicationData, data.first(n));
    data = data.subspan(n);
  }
  return true;
}

void ClientEngine::close() {
  if (!m_write.active() || m_state == State::Failed) return;
  const uint8_t alert[2] = {1, kAlertCloseNotify};
  append(m_output, m_write.seal(kContentAlert, alert));
}

void ClientEngine::updateKeys() {
  if (m_state != State::Connected || m_version != 0x0304) return;  // TLS 1.2 has no KeyUpdate
  const uint8_t requested[1] = {1};
  append(m_output, m_write.seal(kContentHandshake, handshakeMessage(kKeyUpdate, requested)));
  m_clientAppSecret = m_keys->nextApplicationSecret(m_clientAppSecret);
  m_write.setSecret(*m_keys, m_clientAppSecret);
}

Bytes ClientEngine::drainBuffered() {
  Bytes out(m_appData.begin() + static_cast<std::ptrdiff_t>(m_appOffset), m_appData.end());
  m_appData.clear();
  m_appOffset = 0;
  out.insert(out.end(), m_input.begin() + static_cast<std::ptrdiff_t>(m_inputStart), m_input.end());
  m_input.clear();
  m_inputStart = 0;
  return out;
}

#ifdef BRELM_TEST_HOOKS
void ClientEngine::testEnterEncrypted(uint16_t suite, ByteView secret, bool connected) {
  start();
  m_suite = CipherSuite::find(suite);
  m_keys = std::make_unique<KeySchedule>(*m_suite);
  m_keys->startHandshake(secret, m_transcript);
  m_read.setSecret(*m_keys, secret);
  m_write.setSecret(*m_keys, secret);
  m_serverAppSecret.assign(secret.begin(), secret.end());
  m_clientAppSecret = m_serverAppSecret;
  m_output.clear();
  m_state = connected ? State::Connected : State::WaitEncryptedExtensions;
}
#endif

}  // namespace browsertls
