#pragma once

#include <openssl/x509.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "browsertls/bytes.h"
#include "browsertls/certificate_check.h"
#include "browsertls/client_hello.h"
#include "browsertls/key_schedule.h"
#include "browsertls/record_protection.h"
#include "browsertls/session_cache.h"
#include "browsertls/tls12_suite.h"

namespace browsertls {

struct ClientConfig {
  ClientHelloTemplate helloTemplate;
  std::string serverName;  // sent as SNI
  CertificatePolicy certificates;
  RandomSource* rng = nullptr;  // the system source when unset
  // Gets each traffic secret as an NSS key-log line ("CLIENT_TRAFFIC_SECRET_0 <random> <secret>"),
  // so that tests can hold our key schedule against a real server's log of the same handshake.
  // Called only in builds with test hooks; the member is there in every build so that the
  // struct has one layout for every user of the header.
  std::function<void(const std::string& line)> keyLog;
  // Where TLS 1.3 and TLS 1.2 tickets are kept and taken for later connections to the same server; none:
  // no resumption. Not used with a certificate callback, whose check a resumption would skip.
  SessionCache* sessions = nullptr;
};

// The TLS client without I/O: bytes from the server go in through feed(), bytes for the server
// come out of takeOutput(). The stream adapters drive it. It speaks TLS 1.3, and TLS 1.2 with
// every suite a template offers behind the same hello to a server that answers with TLS 1.2.
class ClientEngine {
 public:
  explicit ClientEngine(ClientConfig config);
  ~ClientEngine();
  ClientEngine(const ClientEngine&) = delete;
  ClientEngine& operator=(const ClientEngine&) = delete;

  // Before start(): the built hello, open to session-id changes.
  ClientHello& hello() { return m_hello; }
  // Sends the hello as it now stands.
  void start();
  // Before start(): replaces the certificate policy's callback (for a caller whose check needs
  // state that exists only once the engine does).
  void setCertificateCallback(std::function<std::string(const std::vector<X509*>& chain)> callback) {
    m_config.certificates.callback = std::move(callback);
  }

  // False once the connection has failed; error() then says why.
  bool feed(ByteView in);
  Bytes takeOutput();
  bool hasOutput() const { return !m_output.empty(); }

  // True from the client's Finished on when it false-starts, before the server's Finished.
  bool handshakeComplete() const { return established() || falseStarted(); }
  // Application data may go out though the server's Finished has not come yet.
  bool falseStarted() const {
    return m_falseStart && (m_state == State::WaitChangeCipherSpec12 || m_state == State::WaitFinished12);
  }
  bool failed() const { return m_state == State::Failed; }
  bool peerClosed() const { return m_state == State::PeerClosed; }
  const std::string& error() const { return m_error; }

  size_t read(std::span<uint8_t> out);
  size_t available() const { return m_appData.size() - m_appOffset; }
  // A whole record waits in the input: `feed` stops after each application-data record, so
  // the bytes behind it stay undecrypted until that record is read.
  bool recordBuffered() const;
  // Queues application data; false before the handshake is done or after a failure.
  bool write(ByteView data);
  // Queues close_notify.
  void close();
  // Queues a KeyUpdate asking the server to update too.
  void updateKeys();

  // Decrypted bytes not yet read, then received bytes not yet decrypted; both are consumed.
  Bytes drainBuffered();

  uint16_t cipherSuite() const;
  // 0x0304 or 0x0303 once the ServerHello has decided; 0 before.
  uint16_t protocolVersion() const { return m_version; }
  // TLS 1.2: whether the server took extended master secret and secure renegotiation.
  bool extendedMasterSecret() const { return m_tls12.extendedMasterSecret; }
  bool secureRenegotiation() const { return m_tls12.secureRenegotiation; }
  uint16_t keyExchangeGroup() const { return m_group; }
  const std::string& alpn() const { return m_alpn; }
  bool retried() const { return m_retried; }
  // The server took the ticket offered: no certificate came on this connection.
  bool resumed() const { return m_resumed; }
  // The algorithm the server compressed its certificate with; 0 when it sent it plain.
  uint16_t certificateCompression() const { return m_certCompression; }
  size_t ticketsReceived() const { return m_tickets; }
  size_t keyUpdatesReceived() const { return m_keyUpdates; }
  const std::vector<X509*>& peerCertificates() const { return m_certs; }

  // Jumps past the ServerHello with both directions keyed from `secret`, so that fuzzers and
  // tests can reach the encrypted messages' parsers. `connected` skips to after Finished.
  // Defined only in builds with test hooks.
  void testEnterEncrypted(uint16_t suite, ByteView secret, bool connected);

 private:
  enum class State {
    Idle,               // hello built, not sent
    WaitServerHello,
    WaitEncryptedExtensions,
    WaitCertificate,    // or CertificateRequest
    WaitCertificateVerify,
    WaitFinished,
    // TLS 1.2 (RFC 5246, RFC 8422)
    WaitCertificate12,
    WaitKeyExchange12,      // or CertificateStatus
    WaitServerHelloDone12,  // or CertificateRequest
    WaitChangeCipherSpec12,  // or NewSessionTicket
    WaitFinished12,
    Connected,
    PeerClosed,
    Failed,
  };

  // What a TLS 1.2 handshake keeps between its messages.
  struct Tls12State {
    const Tls12Suite* suite = nullptr;
    Bytes serverRandom;
    bool extendedMasterSecret = false;
    bool secureRenegotiation = false;
    bool ticketExpected = false;
    bool statusExpected = false;
    Bytes clientKeyExchange;  // our ECDHE point, DHE value or encrypted RSA secret
    Bytes preMasterSecret;
    Bytes masterSecret;
    Bytes serverKey, serverIv, serverMacKey;
    Bytes clientKey, clientIv, clientMacKey;  // until the client's CCS
    bool ticketStored = false;
    std::string nextProtocol;  // chosen by NPN
  };

  bool fail(const std::string& why, uint8_t alert);
  bool established() const { return m_state == State::Connected || m_state == State::PeerClosed; }
  size_t maxRecord() const { return m_version == 0x0303 ? kMaxCiphertext12 : kMaxCiphertext; }
  bool processRecord(uint8_t type, ByteView header, ByteView body);
  bool processHandshake(uint8_t type, ByteView body, ByteView whole);
  bool onServerHello(ByteView body, ByteView whole);
  bool onEncryptedExtensions(ByteView body);
  bool onCertificate(ByteView body);
  bool onCompressedCertificate(ByteView body);
  bool onCertificateVerify(ByteView body);
  bool onFinished(ByteView body);
  bool onPostHandshake(uint8_t type, ByteView body);
  bool acceptCertificates(const std::vector<ByteView>& chain);
  bool takeAlpn(ByteView data);
  // The cache key: the server and everything its certificate was judged by.
  std::string sessionKey() const;
  bool resumable() const { return m_config.sessions && !m_config.certificates.callback; }
  void offerTicket();
  bool storeTicket(ByteView body);

  // TLS 1.2, in client_engine_tls12.cpp
  bool onServerHello12(ByteView body, ByteView whole);
  bool processHandshake12(uint8_t type, ByteView body, ByteView whole);
  bool onCertificate12(ByteView body);
  bool onServerKeyExchange12(ByteView body);
  bool makeRsaKeyExchange12();
  void deriveKeys12();
  void startWriting12();
  bool takeNextProtocol(ByteView data);
  bool storeTicket12(ByteView lifetimeHint, ByteView ticket);
  bool onServerHelloDone12();
  bool onChangeCipherSpec12();
  bool onFinished12(ByteView body);
  Bytes transcriptHash12() const;
  Bytes finishedVerifyData12(std::string_view label) const;
  void sendHandshake(ByteView message);
  void logSecret(const char* label, ByteView secret) const;
  void clearCerts();

  ClientConfig m_config;
  RandomSource& m_rng;
  ClientHello m_hello;
  State m_state = State::Idle;
  std::string m_error;

  const CipherSuite* m_suite = nullptr;
  std::unique_ptr<KeySchedule> m_keys;
  RecordProtection m_read, m_write;
  Bytes m_transcript;
  Bytes m_clientHelloBytes;
  bool m_retried = false;
  uint16_t m_certCompression = 0;
  bool m_certRequested = false;
  Bytes m_certRequestContext;
  uint16_t m_group = 0;
  uint16_t m_version = 0;
  size_t m_sendLimit = kMaxPlaintext;  // the server's record_size_limit, when it sent one
  Tls12State m_tls12;
  bool m_falseStart = false;
  std::string m_alpn;
  std::vector<X509*> m_certs;
  Bytes m_clientAppSecret, m_serverAppSecret;
  std::optional<SessionTicket> m_offeredTicket;
  bool m_resumed = false;
  Bytes m_resumptionSecret;  // for the tickets' PSKs
  size_t m_tickets = 0;
  size_t m_keyUpdates = 0;

  Bytes m_input;      // raw bytes, those before m_inputStart already taken as records
  size_t m_inputStart = 0;
  Bytes m_handshake;  // handshake bytes not yet forming a whole message
  Bytes m_appData;
  size_t m_appOffset = 0;
  Bytes m_output;
};

}  // namespace browsertls
