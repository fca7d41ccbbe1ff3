#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browsertls/bytes.h"
#include "browsertls/client_hello_template.h"
#include "browsertls/key_share.h"
#include "browsertls/random_source.h"

namespace browsertls {

// A built ClientHello. Built first, then open to changes of the session id (REALITY seals
// bytes into it with the random and the key-share private keys), then marshalled and sent.
class ClientHello {
 public:
  static ClientHello build(const ClientHelloTemplate& helloTemplate, std::string_view serverName,
                           RandomSource& rng = RandomSource::system());

  const ClientHelloTemplate& helloTemplate() const { return m_template; }
  const std::array<uint8_t, 32>& random() const { return m_random; }
  const Bytes& sessionId() const { return m_sessionId; }
  // At most 32 bytes; the marshalled message changes with it.
  void setSessionId(ByteView id);
  const std::vector<KeyShare>& keyShares() const { return m_shares; }
  // The plain X25519 share's private key, else the X25519 half of the hybrid share.
  std::optional<Bytes> x25519PrivateKey() const;

  // A pre_shared_key extension offering one ticket, its binder zero until set; the binders list
  // (2 + 1 + binderLength bytes) ends the message, so the binder covers all before it.
  void offerPsk(ByteView identity, uint32_t obfuscatedAge, size_t binderLength);
  void setPskBinder(ByteView binder);
  void dropPsk();
  // A TLS 1.2 ticket in the session_ticket extension; false when the hello has none.
  bool setSessionTicket(ByteView ticket);

  // The handshake message, its 4-byte header included.
  Bytes marshal() const;

  // What the hello offers, GREASE left out (for checking the server's choices).
  std::vector<uint16_t> offeredCipherSuites() const;
  std::vector<uint16_t> offeredGroups() const;
  std::vector<uint16_t> offeredSignatureAlgorithms() const;
  std::vector<std::string> offeredAlpn() const;
  const std::string& serverName() const { return m_serverName; }
  // Whether an extension of this wire type goes out in the hello.
  bool offersExtension(uint16_t type) const;

  // The second hello after a HelloRetryRequest: one share for `group` (plus the GREASE
  // share when the template has one) and the server's cookie. False when `group` was not offered
  // or already had a share.
  bool retry(uint16_t group, ByteView cookie, RandomSource& rng = RandomSource::system());

 private:
  struct Extension {
    ExtKind kind;
    uint16_t type;
    Bytes data;
  };

  Bytes keyShareData() const;

  ClientHelloTemplate m_template;
  std::string m_serverName;
  std::array<uint8_t, 32> m_random{};
  Bytes m_sessionId;
  std::vector<uint16_t> m_ciphers;
  uint16_t m_greaseGroup = 0;
  bool m_retried = false;
  std::vector<KeyShare> m_shares;
  std::vector<Extension> m_extensions;  // wire order; padding data is computed when marshalled
};

// The name as the server_name extension carries it: empty for IP literals, trailing dots removed.
std::string sniHostName(std::string_view serverName);

}  // namespace browsertls
