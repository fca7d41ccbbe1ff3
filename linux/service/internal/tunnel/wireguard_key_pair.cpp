/*
 * Makes a fresh WireGuard key pair with libsodium: random bytes are clamped into a Curve25519
 * scalar, the public key is derived from it, and both are returned as base64 text.
 */
#include "internal/tunnel/wireguard_key_pair.h"

#include <sodium.h>

#include <array>

#include "internal/core/base64.h"

namespace brelmvpn::tunnel {

core::Result<WireGuardKeyPair> GenerateKeyPair() {
  if (sodium_init() < 0) return core::Error("libsodium could not be initialised");
  std::array<unsigned char, crypto_scalarmult_SCALARBYTES> secret{};
  std::array<unsigned char, crypto_scalarmult_BYTES> pub{};
  randombytes_buf(secret.data(), secret.size());
  // Clears the low three bits and bit 255 and sets bit 254, so a last byte of 0x80 becomes 0x40.
  secret[0] &= 248;
  secret[31] &= 127;
  secret[31] |= 64;
  if (crypto_scalarmult_base(pub.data(), secret.data()) != 0) {
    sodium_memzero(secret.data(), secret.size());
    return core::Error("curve25519 public key derivation failed");
  }
  WireGuardKeyPair pair{
      core::base64StdEncode({reinterpret_cast<const char*>(secret.data()), secret.size()}),
      core::base64StdEncode({reinterpret_cast<const char*>(pub.data()), pub.size()}),
  };
  // The raw scalar is wiped on success and failure alike; the base64 copy lives on in the pair.
  sodium_memzero(secret.data(), secret.size());
  return pair;
}

}  // namespace brelmvpn::tunnel
