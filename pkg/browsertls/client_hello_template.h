#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browsertls/fingerprint.h"
#include "browsertls/random_source.h"

namespace browsertls {

// Placeholder for a GREASE value in cipher, group, share and version lists; the
// builder replaces it with the connection's value for that slot.
inline constexpr uint16_t kGrease = 0x0a0a;

inline constexpr uint16_t kGroupX25519 = 0x001d;
inline constexpr uint16_t kGroupP256 = 0x0017;
inline constexpr uint16_t kGroupX25519MLKEM768 = 0x11ec;

inline constexpr uint16_t kHpkeAes128Gcm = 0x0001;
inline constexpr uint16_t kHpkeChaCha20Poly1305 = 0x0003;

// How an ECH GREASE extension fills enc and sizes its payload.
enum class EchGreaseStyle {
  Chrome,   // an X25519 public key; a payload length drawn from the slot's values
  Firefox,  // random bytes; a payload that grows with the host name
};

// One extension slot of a template.
enum class ExtKind {
  GreaseFirst,           // empty GREASE extension
  GreaseLast,            // GREASE extension with one zero byte
  ServerName,
  ExtendedMasterSecret,
  RenegotiationInfo,
  SupportedGroups,       // values: group ids
  EcPointFormats,
  SessionTicket,
  Alpn,                  // protocols
  StatusRequest,
  SignatureAlgorithms,   // values: scheme ids
  SignedCertTimestamp,
  KeyShare,              // values: groups given a share
  PskKeyExchangeModes,
  SupportedVersions,     // values: versions
  CompressCertificate,   // values: algorithm ids
  ApplicationSettingsOld,  // protocols
  ApplicationSettingsNew,  // protocols
  EchGrease,             // values: payload lengths to choose from (Chrome style)
  DelegatedCredentials,  // values: scheme ids
  RecordSizeLimit,       // values[0]: the limit
  NextProtocolNegotiation,
  ChannelIdOld,
  Padding,
  Cookie,                // only in the hello after a HelloRetryRequest
  PreSharedKey,          // only when resuming, always last (RFC 8446 section 4.2.11)
};

struct ExtensionTemplate {
  ExtKind kind;
  std::vector<uint16_t> values;
  std::vector<std::string> protocols;
};

// How the wire order may differ from the template order on each connection.
enum class ShuffleRule {
  Fixed,
  ChromeInner,  // everything between the two GREASE extensions is permuted
  All,          // the whole list is permuted
};

// What a connection carries, for the ALPN list the browser would offer on it.
enum class AlpnUse {
  Http2,       // an h2 request (gRPC): the template's list when it offers h2
  WebSocket,   // wss:// and HTTP/1.1 upgrades: Chromium and Safari offer http/1.1 alone, Firefox keeps its list
  Http11Only,  // a request that can only go over HTTP/1.1 (a retry after the server took h2)
};

// A browser's ClientHello as data: what to offer and in which order.
struct ClientHelloTemplate {
  Fingerprint fingerprint = Fingerprint::Chrome120;
  std::vector<uint16_t> cipherSuites;
  std::vector<ExtensionTemplate> extensions;
  ShuffleRule shuffle = ShuffleRule::Fixed;
  // The HPKE AEADs an ECH GREASE extension draws from. Chrome takes AES-128-GCM where AES runs in
  // hardware, as its cipher order claims; Firefox draws either.
  std::vector<uint16_t> echGreaseAeads = {kHpkeAes128Gcm};
  EchGreaseStyle echGreaseStyle = EchGreaseStyle::Chrome;
  // TLS 1.2 False Start (RFC 7918) as BoringSSL allows it: application data right after the
  // client's Finished when the suite is ECDHE with an AEAD and ALPN chose a protocol.
  bool falseStart = false;
  // TLS 1.2: Certificate and ClientKeyExchange share one record (NSS packs its flight; BoringSSL,
  // as Chromium 156 showed, writes a record for each).
  bool packClientFlight = false;

  // The template of a fingerprint. The randomized one draws its layout from `rng`.
  static ClientHelloTemplate forFingerprint(Fingerprint fp, RandomSource& rng = RandomSource::system());

  const ExtensionTemplate* find(ExtKind kind) const;
  ExtensionTemplate* find(ExtKind kind);
  // Every ALPN list becomes exactly `protocols` (the HTTP/1.1 tunnels use {"http/1.1"}), and ALPS
  // keeps only the protocols still offered; an empty list drops both extensions.
  void setAlpn(const std::vector<std::string>& protocols);
  // The ALPN list of the named browser for that use.
  void setAlpnFor(AlpnUse use);
  bool offersTls13() const;
  // The ECH GREASE payload lengths a hello for a host name of that length draws from.
  std::vector<uint16_t> echGreasePayloadLengths(size_t hostLength) const;
};

}  // namespace browsertls
