#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "browsertls/bytes.h"
#include "browsertls/random_source.h"

namespace browsertls {

class MlKem768;

// One client key share: the private half kept for the handshake, the public half for the wire.
class KeyShare {
 public:
  // A fresh key pair for `group`; throws std::runtime_error for a group this client cannot
  // make a share for.
  static KeyShare generate(uint16_t group, RandomSource& rng);
  static bool supported(uint16_t group);

  KeyShare(KeyShare&&) noexcept;
  KeyShare& operator=(KeyShare&&) noexcept;
  ~KeyShare();

  uint16_t group() const { return m_group; }
  const Bytes& publicKey() const { return m_public; }
  // The 32-byte X25519 private key (the X25519 half of the hybrid share); empty for P-256 and P-384.
  Bytes x25519PrivateKey() const;
  // The shared secret for the server's share, or nothing when the share is malformed.
  std::optional<Bytes> sharedSecret(ByteView serverShare) const;

 private:
  struct Keys;
  explicit KeyShare(uint16_t group);

  uint16_t m_group;
  Bytes m_public;
  std::unique_ptr<Keys> m_keys;
};

// The shared secret of an own key and a peer key of the same kind (unpadded for DH).
std::optional<Bytes> deriveSharedSecret(EVP_PKEY* own, EVP_PKEY* peer);

// X25519 of a raw private key and a raw peer public key.
std::optional<Bytes> x25519(ByteView privateKey, ByteView peerPublic);

}  // namespace browsertls
