#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "browsertls/bytes.h"
#include "browsertls/random_source.h"

namespace browsertls {

// ML-KEM-768 (FIPS 203): the post-quantum half of the X25519MLKEM768 key share.
class MlKem768 {
 public:
  static constexpr size_t kEncapsulationKeySize = 1184;
  static constexpr size_t kDecapsulationKeySize = 2400;
  static constexpr size_t kCiphertextSize = 1088;
  static constexpr size_t kSharedSecretSize = 32;

  static MlKem768 generate(RandomSource& rng);
  // Deterministic key generation from the two 32-byte seeds d and z.
  static MlKem768 fromSeeds(ByteView d, ByteView z);

  const Bytes& encapsulationKey() const { return m_ek; }
  const Bytes& decapsulationKey() const { return m_dk; }
  // Implicit rejection: a wrong ciphertext yields a pseudo-random secret, never an error.
  Bytes decapsulate(ByteView ciphertext) const;

  // Encapsulation with the 32-byte message m: (ciphertext, shared secret); nothing when
  // the key fails the modulus check.
  static std::optional<std::pair<Bytes, Bytes>> encapsulate(ByteView ek, ByteView m);

 private:
  Bytes m_ek;
  Bytes m_dk;
};

}  // namespace browsertls
