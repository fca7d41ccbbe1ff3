#include "browsertls/ml_kem768.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace browsertls {
namespace {

constexpr int kN = 256;
constexpr int kQ = 3329;
constexpr int kK = 3;
constexpr int kEta = 2;  // eta1 = eta2 for ML-KEM-768
constexpr int kDu = 10;
constexpr int kDv = 4;

using Poly = std::array<int32_t, kN>;
using Vec = std::array<Poly, kK>;

Bytes digest(const char* name, std::initializer_list<ByteView> parts, size_t outLen) {
  EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  Bytes out(outLen);
  bool ok = md && ctx && EVP_DigestInit_ex(ctx, md, nullptr) == 1;
  for (ByteView p : parts) ok = ok && EVP_DigestUpdate(ctx, p.data(), p.size()) == 1;
  if (ok) {
    if (EVP_MD_get_flags(md) & EVP_MD_FLAG_XOF) {
      ok = EVP_DigestFinalXOF(ctx, out.data(), outLen) == 1;
    } else {
      unsigned int len = 0;
      ok = EVP_DigestFinal_ex(ctx, out.data(), &len) == 1 && len == outLen;
    }
  }
  EVP_MD_CTX_free(ctx);
  EVP_MD_free(md);
  if (!ok) throw std::runtime_error("ML-KEM hash failed");
  return out;
}

int32_t mod(int64_t x) {
  int64_t r = x % kQ;
  return static_cast<int32_t>(r < 0 ? r + kQ : r);
}

int bitrev7(int i) {
  int r = 0;
  for (int b = 0; b < 7; ++b) r |= ((i >> b) & 1) << (6 - b);
  return r;
}

int32_t powmod(int32_t base, int e) {
  int64_t r = 1, b = base;
  while (e > 0) {
    if (e & 1) r = r * b % kQ;
    b = b * b % kQ;
    e >>= 1;
  }
  return static_cast<int32_t>(r);
}

struct Tables {
  std::array<int32_t, 128> zetas{};
  std::array<int32_t, 128> gammas{};
  Tables() {
    for (int i = 0; i < 128; ++i) {
      zetas[static_cast<size_t>(i)] = powmod(17, bitrev7(i));
      gammas[static_cast<size_t>(i)] = powmod(17, 2 * bitrev7(i) + 1);
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

void ntt(Poly& f) {
  const auto& z = tables().zetas;
  size_t i = 1;
  for (int len = 128; len >= 2; len /= 2) {
    for (int start = 0; start < kN; start += 2 * len) {
      int64_t zeta = z[i++];
      for (int j = start; j < start + len; ++j) {
        int32_t t = mod(zeta * f[static_cast<size_t>(j + len)]);
        f[static_cast<size_t>(j + len)] = mod(f[static_cast<size_t>(j)] - t);
        f[static_cast<size_t>(j)] = mod(f[static_cast<size_t>(j)] + t);
      }
    }
  }
}

void invNtt(Poly& f) {
  const auto& z = tables().zetas;
  size_t i = 127;
  for (int len = 2; len <= 128; len *= 2) {
    for (int start = 0; start < kN; start += 2 * len) {
      int64_t zeta = z[i--];
      for (int j = start; j < start + len; ++j) {
        int32_t t = f[static_cast<size_t>(j)];
        f[static_cast<size_t>(j)] = mod(t + f[static_cast<size_t>(j + len)]);
        f[static_cast<size_t>(j + len)] = mod(zeta * (f[static_cast<size_t>(j + len)] - t));
      }
    }
  }
  for (auto& c : f) c = mod(int64_t{c} * 3303);
}

Poly mulNtt(const Poly& a, const Poly& b) {
  Poly c{};
  const auto& g = tables().gammas;
  for (size_t i = 0; i < 128; ++i) {
    int64_t a0 = a[2 * i], a1 = a[2 * i + 1], b0 = b[2 * i], b1 = b[2 * i + 1];
    c[2 * i] = mod(a0 * b0 + mod(a1 * b1) * int64_t{g[i]});
    c[2 * i + 1] = mod(a0 * b1 + a1 * b0);
  }
  return c;
}

void addTo(Poly& a, const Poly& b) {
  for (size_t i = 0; i < kN; ++i) a[i] = mod(a[i] + b[i]);
}

Poly sampleNtt(ByteView rho, uint8_t j, uint8_t i) {
  const uint8_t idx[2] = {j, i};
  for (size_t len = 840;; len *= 2) {
    Bytes stream = digest("SHAKE128", {rho, ByteView(idx, 2)}, len);
    Poly a{};
    size_t n = 0;
    for (size_t p = 0; p + 3 <= stream.size() && n < kN; p += 3) {
      int32_t d1 = stream[p] + 256 * (stream[p + 1] & 0x0f);
      int32_t d2 = (stream[p + 1] >> 4) + 16 * stream[p + 2];
      if (d1 < kQ) a[n++] = d1;
      if (d2 < kQ && n < kN) a[n++] = d2;
    }
    if (n == kN) return a;
  }
}

Poly cbd(ByteView sigma, uint8_t n) {
  Bytes b = digest("SHAKE256", {sigma, ByteView(&n, 1)}, 64 * kEta);
  auto bit = [&](size_t k) { return (b[k / 8] >> (k % 8)) & 1; };
  Poly f{};
  for (size_t i = 0; i < kN; ++i) {
    int x = 0, y = 0;
    for (size_t j = 0; j < kEta; ++j) {
      x += bit(2 * i * kEta + j);
      y += bit(2 * i * kEta + kEta + j);
    }
    f[i] = mod(x - y);
  }
  return f;
}

void encode(const Poly& f, int d, Bytes& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (int32_t c : f) {
    acc |= static_cast<uint32_t>(c) << bits;
    bits += d;
    while (bits >= 8) {
      out.push_back(static_cast<uint8_t>(acc));
      acc >>= 8;
      bits -= 8;
    }
  }
}

Poly decode(ByteView in, int d) {
  Poly f{};
  uint32_t acc = 0;
  int bits = 0;
  size_t p = 0;
  for (size_t i = 0; i < kN; ++i) {
    while (bits < d) {
      acc |= uint32_t{in[p++]} << bits;
      bits += 8;
    }
    f[i] = static_cast<int32_t>(acc & ((1u << d) - 1));
    acc >>= d;
    bits -= d;
  }
  return f;
}

int32_t compress(int32_t x, int d) {
  return static_cast<int32_t>(((static_cast<uint64_t>(x) << d) + kQ / 2) / kQ & ((1u << d) - 1));
}

int32_t decompress(int32_t y, int d) {
  return static_cast<int32_t>((static_cast<uint64_t>(y) * kQ + (1u << (d - 1))) >> d);
}

std::array<Vec, kK> matrix(ByteView rho) {
  std::array<Vec, kK> a{};
  for (int i = 0; i < kK; ++i) {
    for (int j = 0; j < kK; ++j) {
      a[static_cast<size_t>(i)][static_cast<size_t>(j)] =
          sampleNtt(rho, static_cast<uint8_t>(j), static_cast<uint8_t>(i));
    }
  }
  return a;
}

Bytes pkeEncrypt(ByteView ek, ByteView m, ByteView r) {
  Vec t{};
  for (size_t i = 0; i < kK; ++i) t[i] = decode(ek.subspan(384 * i, 384), 12);
  ByteView rho = ek.subspan(384 * kK, 32);
  auto a = matrix(rho);
  uint8_t n = 0;
  Vec y{}, e1{};
  for (auto& p : y) p = cbd(r, n++);
  for (auto& p : e1) p = cbd(r, n++);
  Poly e2 = cbd(r, n++);
  for (auto& p : y) ntt(p);
  Bytes c;
  for (size_t i = 0; i < kK; ++i) {
    Poly u{};
    for (size_t j = 0; j < kK; ++j) addTo(u, mulNtt(a[j][i], y[j]));
    invNtt(u);
    addTo(u, e1[i]);
    for (auto& x : u) x = compress(x, kDu);
    encode(u, kDu, c);
  }
  Poly v{};
  for (size_t j = 0; j < kK; ++j) addTo(v, mulNtt(t[j], y[j]));
  invNtt(v);
  addTo(v, e2);
  Poly mu = decode(m, 1);
  for (auto& x : mu) x = decompress(x, 1);
  addTo(v, mu);
  for (auto& x : v) x = compress(x, kDv);
  encode(v, kDv, c);
  return c;
}

Bytes pkeDecrypt(ByteView dkPke, ByteView c) {
  Poly w{};
  for (size_t i = 0; i < kK; ++i) {
    Poly u = decode(c.subspan(32 * kDu * i, 32 * kDu), kDu);
    for (auto& x : u) x = decompress(x, kDu);
    ntt(u);
    Poly s = decode(dkPke.subspan(384 * i, 384), 12);
    addTo(w, mulNtt(s, u));
  }
  invNtt(w);
  Poly v = decode(c.subspan(32 * kDu * kK, 32 * kDv), kDv);
  for (size_t i = 0; i < kN; ++i) w[i] = mod(decompress(v[i], kDv) - w[i]);
  for (auto& x : w) x = compress(x, 1);
  Bytes m;
  encode(w, 1, m);
  return m;
}

}  // namespace

MlKem768 MlKem768::generate(RandomSource& rng) {
  uint8_t seeds[64];
  rng.fill(seeds);
  return fromSeeds(ByteView(seeds, 32), ByteView(seeds + 32, 32));
}

MlKem768 MlKem768::fromSeeds(ByteView d, ByteView z) {
  if (d.size() != 32 || z.size() != 32) throw std::invalid_argument("ML-KEM seeds are 32 bytes");
  const uint8_t k = kK;
  Bytes g = digest("SHA3-512", {d, ByteView(&k, 1)}, 64);
  ByteView rho(g.data(), 32), sigma(g.data() + 32, 32);
  auto a = matrix(rho);
  uint8_t n = 0;
  Vec s{}, e{};
  for (auto& p : s) p = cbd(sigma, n++);
  for (auto& p : e) p = cbd(sigma, n++);
  for (auto& p : s) ntt(p);
  for (auto& p : e) ntt(p);
  MlKem768 key;
  for (size_t i = 0; i < kK; ++i) {
    Poly t = e[i];
    for (size_t j = 0; j < kK; ++j) addTo(t, mulNtt(a[i][j], s[j]));
    encode(t, 12, key.m_ek);
  }
  key.m_ek.insert(key.m_ek.end(), rho.begin(), rho.end());
  for (const auto& p : s) encode(p, 12, key.m_dk);
  key.m_dk.insert(key.m_dk.end(), key.m_ek.begin(), key.m_ek.end());
  Bytes h = digest("SHA3-256", {key.m_ek}, 32);
  key.m_dk.insert(key.m_dk.end(), h.begin(), h.end());
  key.m_dk.insert(key.m_dk.end(), z.begin(), z.end());
  return key;
}

Bytes MlKem768::decapsulate(ByteView ciphertext) const {
  if (ciphertext.size() != kCiphertextSize) throw std::invalid_argument("ML-KEM ciphertext size");
  ByteView dk(m_dk);
  ByteView dkPke = dk.first(384 * kK);
  ByteView ek = dk.subspan(384 * kK, kEncapsulationKeySize);
  ByteView h = dk.subspan(768 * kK + 32, 32);
  ByteView z = dk.subspan(768 * kK + 64, 32);
  Bytes m = pkeDecrypt(dkPke, ciphertext);
  Bytes g = digest("SHA3-512", {m, h}, 64);
  Bytes reject = digest("SHAKE256", {z, ciphertext}, 32);
  Bytes again = pkeEncrypt(ek, m, ByteView(g).subspan(32));
  // Constant-time choice between the real and the rejection secret.
  uint8_t diff = 0;
  for (size_t i = 0; i < kCiphertextSize; ++i) diff |= static_cast<uint8_t>(again[i] ^ ciphertext[i]);
  const uint8_t mask = static_cast<uint8_t>(-static_cast<int>((diff | (0 - diff)) >> 7 & 1));
  Bytes out(32);
  for (size_t i = 0; i < 32; ++i) out[i] = static_cast<uint8_t>((g[i] & ~mask) | (reject[i] & mask));
  return out;
}

std::optional<std::pair<Bytes, Bytes>> MlKem768::encapsulate(ByteView ek, ByteView m) {
  if (ek.size() != kEncapsulationKeySize || m.size() != 32) return std::nullopt;
  for (size_t i = 0; i < kK; ++i) {
    for (int32_t x : decode(ek.subspan(384 * i, 384), 12)) {
      if (x >= kQ) return std::nullopt;
    }
  }
  Bytes h = digest("SHA3-256", {ek}, 32);
  Bytes g = digest("SHA3-512", {m, h}, 64);
  Bytes c = pkeEncrypt(ek, m, ByteView(g).subspan(32));
  return std::make_pair(std::move(c), Bytes(g.begin(), g.begin() + 32));
}

}  // namespace browsertls
