// The wallet's Keccak-256 and secp256k1 signing, each beside a well-kept library doing the same
// work in the same run (prints figures; not a test).
// Keccak-256: against OpenSSL's KECCAK-256 where OpenSSL has one (3.2 on). OpenSSL 3.0 has none,
// only SHA3-256: the same Keccak-f[1600] permutation at the same rate (136 bytes a block), with
// SHA-3's padding byte (0x06) for Keccak's (0x01), so the same work on the same input. The wallet
// keeps a Keccak of its own because Ethereum's hashes (addresses, transactions, vouchers) are the
// original Keccak's, which OpenSSL 3.0 cannot give.
// Signing: the wallet signs with libsecp256k1 (recoverable ECDSA over a 32-byte digest, RFC 6979
// nonces, low s); the reference is libsecp256k1's own recoverable sign and compact serialization
// on a context of its own, so the ratio is what the wallet's key wrapper costs.
// A reference that is missing or disagrees with ours fails the bench.
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_outcome.h"
#include "features/wallet/crypto/keccak256.h"
#include "features/wallet/crypto/secp256k1_key.h"
#include "features/wallet/crypto/secret_cipher.h"

namespace {

using namespace brelmx::wallet;
using Clock = std::chrono::steady_clock;
using brelm::bench::ratio;

// Takes a byte of every result, so that no round is optimized away.
std::atomic<unsigned> sink{0};
void keep(unsigned byte) { sink.fetch_add(byte, std::memory_order_relaxed); }

template <typename F>
double perSecond(int rounds, F&& work) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) work(i);
  return rounds / std::chrono::duration<double>(Clock::now() - start).count();
}

using Digest = std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)>;

// OpenSSL's Keccak-256 where it has one, else its SHA3-256; `sameFunction` says which.
Digest referenceDigest(bool& sameFunction) {
  Digest keccak(EVP_MD_fetch(nullptr, "KECCAK-256", nullptr), &EVP_MD_free);
  sameFunction = keccak != nullptr;
  if (sameFunction) return keccak;
  return Digest(EVP_MD_fetch(nullptr, "SHA3-256", nullptr), &EVP_MD_free);
}

Hash256 digestWith(const EVP_MD* md, ByteView data) {
  Hash256 out{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1 || length != out.size()) out = {};
  return out;
}

void keccakRows() {
  bool sameFunction = false;
  const Digest md = referenceDigest(sameFunction);
  if (!md) {
    brelm::bench::fail("OpenSSL has neither KECCAK-256 nor SHA3-256");
    return;
  }
  std::printf("Keccak-256 against OpenSSL's %s\n",
              sameFunction ? "KECCAK-256" : "SHA3-256 (it has no KECCAK-256: the same permutation and rate, "
                                            "another padding byte)");
  for (const std::size_t size : {std::size_t{64}, std::size_t{4096}}) {
    const Bytes block = secureRandomBytes(size);
    if (sameFunction && digestWith(md.get(), block) != keccak256(block)) {
      brelm::bench::fail("OpenSSL's KECCAK-256 and the wallet's disagree on " + std::to_string(size) + " bytes");
    }
    const int rounds = size > 1000 ? 20000 : 200000;
    const double ours = perSecond(rounds, [&](int) { keep(keccak256(block)[0]); });
    const double theirs = perSecond(rounds, [&](int) { keep(digestWith(md.get(), block)[0]); });
    const double mb = static_cast<double>(size) / 1e6;
    std::printf("  %4zu bytes: wallet %7.1f MB/s, OpenSSL %7.1f MB/s; ratio %.2f\n", size, ours * mb, theirs * mb,
                ratio(ours, theirs, "Keccak-256 of " + std::to_string(size) + " bytes"));
  }
}

// libsecp256k1's recoverable signature of `digest` with `secret`, as the 64 compact bytes and the
// recovery id.
struct RawSignature {
  std::array<unsigned char, 64> compact{};
  int recoveryId = -1;
};

RawSignature librarySign(const secp256k1_context* ctx, const Hash256& digest, const std::array<std::uint8_t, 32>& secret) {
  secp256k1_ecdsa_recoverable_signature raw;
  RawSignature out;
  if (secp256k1_ecdsa_sign_recoverable(ctx, &raw, digest.data(), secret.data(), nullptr, nullptr) == 1) {
    secp256k1_ecdsa_recoverable_signature_serialize_compact(ctx, out.compact.data(), &out.recoveryId, &raw);
  }
  return out;
}

struct ContextFree {
  void operator()(secp256k1_context* ctx) const { secp256k1_context_destroy(ctx); }
};

void signingRow() {
  const auto key = Secp256k1Key::fromPrivateKey(secureRandomBytes(32));
  if (!key) {
    brelm::bench::fail("the random secret was not a valid secp256k1 key");
    return;
  }
  const std::unique_ptr<secp256k1_context, ContextFree> ctx(secp256k1_context_create(SECP256K1_CONTEXT_NONE));
  unsigned char seed[32];
  if (RAND_bytes(seed, sizeof seed) != 1 || secp256k1_context_randomize(ctx.get(), seed) != 1) {
    brelm::bench::fail("libsecp256k1's context could not be randomized");
    return;
  }
  const Hash256 digest = keccak256(secureRandomBytes(4096));
  // RFC 6979 nonces: the same key and digest give the same signature.
  const RecoverableSignature mine = key->sign(digest);
  const RawSignature library = librarySign(ctx.get(), digest, key->privateKey());
  if (!std::equal(mine.r.begin(), mine.r.end(), library.compact.begin()) ||
      !std::equal(mine.s.begin(), mine.s.end(), library.compact.begin() + 32) || mine.recoveryId != library.recoveryId) {
    brelm::bench::fail("the wallet's signature and libsecp256k1's differ for the same key and digest");
  }
  const int rounds = 5000;
  const double ours = perSecond(rounds, [&](int) { keep(key->sign(digest).r[0]); });
  const double theirs = perSecond(rounds, [&](int) { keep(librarySign(ctx.get(), digest, key->privateKey()).compact[0]); });
  std::printf("recoverable secp256k1 signature of a 32-byte digest: wallet %.0f/s, libsecp256k1 %.0f/s; ratio %.2f\n",
              ours, theirs, ratio(ours, theirs, "secp256k1 signing"));
}

}  // namespace

int main() {
  keccakRows();
  signingRow();
  return brelm::bench::exitStatus();
}
