// Keccak-256 and secp256k1 signing throughput, with OpenSSL's SHA-256 over the same input in the
// same run as the baseline (prints figures; not a test).
#include <chrono>
#include <cstdio>

#include "features/wallet/crypto/keccak256.h"
#include "features/wallet/crypto/secp256k1_key.h"
#include "features/wallet/crypto/secret_cipher.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double perSecond(int rounds, F&& work) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) work(i);
  return rounds / std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  using namespace brelmx::wallet;
  const Bytes block = secureRandomBytes(4096);
  unsigned sink = 0;
  const int hashRounds = 20000;
  const double keccak = perSecond(hashRounds, [&](int) { sink += keccak256(block)[0]; });
  const double sha = perSecond(hashRounds, [&](int) { sink += sha256(block)[0]; });
  const double mb = block.size() / 1e6;
  std::printf("keccak256 4 KiB: %.1f MB/s; OpenSSL SHA-256: %.1f MB/s; ratio %.2f\n", keccak * mb, sha * mb, keccak / sha);

  const auto key = *Secp256k1Key::fromPrivateKey(secureRandomBytes(32));
  const int signRounds = 5000;
  const Hash256 digest = keccak256(block);
  const double signs = perSecond(signRounds, [&](int) { sink += key.sign(digest).r[0]; });
  const double shortHashes = perSecond(signRounds * 10, [&](int) { sink += sha256(digest)[0]; });
  std::printf("secp256k1 signatures: %.0f/s; OpenSSL SHA-256 of 32 bytes: %.0f/s; ratio %.5f\n", signs, shortHashes, signs / shortHashes);
  return sink == 0xffffffffU ? 1 : 0;
}
