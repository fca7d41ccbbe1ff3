#pragma once

#include <string_view>

#include "browsertls/bytes.h"
#include "browsertls/cipher_suite.h"

namespace browsertls {

// The TLS 1.3 key schedule (RFC 8446 section 7.1) for one cipher suite.
class KeySchedule {
 public:
  explicit KeySchedule(const CipherSuite& suite) : m_suite(suite) {}

  const CipherSuite& suite() const { return m_suite; }

  Bytes hash(ByteView data) const;
  Bytes hmac(ByteView key, ByteView data) const;
  Bytes extract(ByteView salt, ByteView ikm) const;
  Bytes expandLabel(ByteView secret, std::string_view label, ByteView context, size_t length) const;
  Bytes deriveSecret(ByteView secret, std::string_view label, ByteView transcript) const;

  // Stage secrets; transcripts are the handshake messages up to the point named.
  // `psk` is the resumed session's, empty for a full handshake.
  void startHandshake(ByteView sharedSecret, ByteView transcriptToServerHello, ByteView psk = {});
  void startApplication(ByteView transcriptToServerFinished);

  const Bytes& clientHandshakeSecret() const { return m_clientHs; }
  const Bytes& serverHandshakeSecret() const { return m_serverHs; }
  const Bytes& clientApplicationSecret() const { return m_clientAp; }
  const Bytes& serverApplicationSecret() const { return m_serverAp; }
  const Bytes& masterSecret() const { return m_master; }

  Bytes finishedKey(ByteView baseKey) const;
  Bytes finishedVerifyData(ByteView baseKey, ByteView transcript) const;
  Bytes nextApplicationSecret(ByteView secret) const;
  // The binder of a hello offering `psk`, over the hello up to its binders (RFC 8446 4.2.11.2).
  Bytes pskBinder(ByteView psk, ByteView truncatedHello) const;
  // The resumption secret of the transcript through the client's Finished, and a ticket's PSK
  // from it and the ticket's nonce.
  Bytes resumptionSecret(ByteView transcriptToClientFinished) const;
  Bytes ticketPsk(ByteView resumptionSecret, ByteView nonce) const;

 private:
  const CipherSuite& m_suite;
  Bytes m_handshakeSecret;
  Bytes m_clientHs, m_serverHs, m_master, m_clientAp, m_serverAp;
};

}  // namespace browsertls
