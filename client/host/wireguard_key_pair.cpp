/*
 * Draws a random secret, derives its public key with libsodium and returns both as base64, wiping
 * the raw secret buffer on success and on failure.
 */
#include "host/wireguard_key_pair.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace brelmx {

WireGuardKeyPair WireGuardKeyPair::generate() {
  // A repeated call returns 1, which is no error; only negative values are.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  unsigned char secret[crypto_scalarmult_curve25519_SCALARBYTES];
  unsigned char pub[crypto_scalarmult_curve25519_BYTES];
  randombytes_buf(secret, sizeof secret);
  // The clamping that `wg genkey` applies, so the stored key is the one WireGuard uses.
  secret[0] &= 248;
  // Clears the top bit, then sets the one below: 0xFF becomes 0x7F, 0x00 becomes 0x40.
  secret[31] &= 127;
  secret[31] |= 64;
  if (crypto_scalarmult_curve25519_base(pub, secret) != 0) {
    sodium_memzero(secret, sizeof secret);
    throw std::runtime_error("Curve25519 public key derivation failed");
  }
  WireGuardKeyPair pair{QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(secret), sizeof secret).toBase64()),
                        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pub), sizeof pub).toBase64())};
  sodium_memzero(secret, sizeof secret);
  return pair;
}

}  // namespace brelmx
