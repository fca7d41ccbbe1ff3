#include "browsertls/mac_then_encrypt.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <string>

namespace browsertls {
namespace {

// Constant-time helpers on size_t: all ones when the condition holds, else zero.
size_t ctMask(bool b) { return ~(static_cast<size_t>(b) - 1); }
size_t ctLess(size_t a, size_t b) {
  // The top bit of a - b is set exactly when a < b, for values below 2^(bits-1).
  return ~((((a - b) >> (sizeof(size_t) * 8 - 1)) & 1) - 1);
}
size_t ctEqual(size_t a, size_t b) {
  const size_t d = a ^ b;
  return ctLess(d, 1);
}

}  // namespace

Bytes tls12MacHeader(uint64_t seq, uint8_t type, size_t length) {
  Bytes h;
  ByteWriter w(h);
  for (int i = 7; i >= 0; --i) w.u8(static_cast<uint8_t>(seq >> (8 * i)));
  w.u8(type);
  w.u16(0x0303);
  w.u16(static_cast<uint16_t>(length));
  return h;
}

struct MacThenEncrypt::Ctx {
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  EVP_MAC_CTX* mac = nullptr;  // keyed, never fed: each record starts from a copy
  const EVP_CIPHER* type = nullptr;
  Bytes key;  // CBC records are keyed with their own IV each
  ~Ctx() {
    EVP_CIPHER_CTX_free(cipher);
    EVP_MAC_CTX_free(mac);
    OPENSSL_cleanse(key.data(), key.size());
  }
  bool startCbc(const uint8_t* iv, int encrypt) {
    return EVP_CipherInit_ex(cipher, type, nullptr, key.data(), iv, encrypt) == 1 &&
           EVP_CIPHER_CTX_set_padding(cipher, 0) == 1;
  }
};

MacThenEncrypt::MacThenEncrypt(const EVP_CIPHER* cipher, const EVP_MD* mac, ByteView key, ByteView macKey)
    : m_ctx(std::make_unique<Ctx>()),
      m_blockSize(static_cast<size_t>(EVP_CIPHER_get_block_size(cipher))),
      m_macLength(static_cast<size_t>(EVP_MD_get_size(mac))) {
  EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  m_ctx->mac = hmac ? EVP_MAC_CTX_new(hmac) : nullptr;
  EVP_MAC_free(hmac);
  std::string digest = EVP_MD_get0_name(mac);
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest.data(), 0),
                               OSSL_PARAM_construct_end()};
  m_ctx->type = cipher;
  m_ctx->key.assign(key.begin(), key.end());
  // A stream cipher is keyed once and runs on across records (either direction is the same).
  if (!m_ctx->cipher || !m_ctx->mac || EVP_MAC_init(m_ctx->mac, macKey.data(), macKey.size(), params) != 1 ||
      (m_blockSize == 1 && EVP_CipherInit_ex(m_ctx->cipher, cipher, nullptr, key.data(), nullptr, 1) != 1)) {
    throw std::runtime_error("cannot set up the record cipher");
  }
}

MacThenEncrypt::~MacThenEncrypt() = default;

size_t MacThenEncrypt::maxOverhead() const { return m_blockSize > 1 ? m_blockSize + m_macLength + 256 : m_macLength; }

Bytes MacThenEncrypt::computeMac(uint64_t seq, uint8_t type, ByteView data) const {
  return computeMacEvenly(seq, type, data, data.size());
}

Bytes MacThenEncrypt::computeMacEvenly(uint64_t seq, uint8_t type, ByteView data, size_t length) const {
  EVP_MAC_CTX* ctx = EVP_MAC_CTX_dup(m_ctx->mac);
  const Bytes header = tls12MacHeader(seq, type, length);
  Bytes out(EVP_MAX_MD_SIZE);
  size_t outLen = 0;
  bool ok = ctx && EVP_MAC_update(ctx, header.data(), header.size()) == 1 &&
            EVP_MAC_update(ctx, data.data(), length) == 1;
  // Lucky Thirteen: a copy goes on through the bytes behind the data, so that the hashing
  // takes about as long whatever length the padding gave (as s2n evens it out).
  EVP_MAC_CTX* pad = ok ? EVP_MAC_CTX_dup(ctx) : nullptr;
  ok = ok && EVP_MAC_final(ctx, out.data(), &outLen, out.size()) == 1;
  if (pad) {
    EVP_MAC_update(pad, data.data() + length, data.size() - length);
    EVP_MAC_CTX_free(pad);
  }
  EVP_MAC_CTX_free(ctx);
  if (!ok) throw std::runtime_error("record MAC failed");
  out.resize(outLen);
  return out;
}

Bytes MacThenEncrypt::seal(uint64_t seq, uint8_t type, ByteView plaintext) {
  Bytes data(plaintext.begin(), plaintext.end());
  const Bytes mac = computeMac(seq, type, plaintext);
  data.insert(data.end(), mac.begin(), mac.end());
  Bytes out;
  if (m_blockSize > 1) {
    const size_t padding = m_blockSize - data.size() % m_blockSize;  // 1 to a block, each byte padding - 1
    data.insert(data.end(), padding, static_cast<uint8_t>(padding - 1));
    out.resize(m_blockSize);
    if (RAND_bytes(out.data(), static_cast<int>(m_blockSize)) != 1 || !m_ctx->startCbc(out.data(), 1)) {
      throw std::runtime_error("record IV failed");
    }
  }
  const size_t at = out.size();
  out.resize(at + data.size());
  int len = 0;
  if (EVP_CipherUpdate(m_ctx->cipher, out.data() + at, &len, data.data(), static_cast<int>(data.size())) != 1 ||
      static_cast<size_t>(len) != data.size()) {
    throw std::runtime_error("record encryption failed");
  }
  return out;
}

std::optional<Bytes> MacThenEncrypt::open(uint64_t seq, uint8_t type, ByteView body) {
  ByteView sealed = body;
  if (m_blockSize > 1) {
    // An explicit IV, then whole blocks holding at least the MAC and one padding byte.
    if (body.size() < 2 * m_blockSize || body.size() % m_blockSize != 0 ||
        body.size() < m_blockSize + m_macLength + 1) {
      return std::nullopt;
    }
    if (!m_ctx->startCbc(body.data(), 0)) return std::nullopt;
    sealed = body.subspan(m_blockSize);
  } else if (body.size() < m_macLength) {
    return std::nullopt;
  }
  Bytes plain(sealed.size());
  int len = 0;
  if (EVP_CipherUpdate(m_ctx->cipher, plain.data(), &len, sealed.data(), static_cast<int>(sealed.size())) != 1) {
    return std::nullopt;
  }
  const size_t n = plain.size();
  if (m_blockSize == 1) {
    const size_t dataLen = n - m_macLength;
    const Bytes mac = computeMac(seq, type, ByteView(plain).first(dataLen));
    if (CRYPTO_memcmp(mac.data(), plain.data() + dataLen, m_macLength) != 0) return std::nullopt;
    plain.resize(dataLen);
    return plain;
  }

  // Padding: the last byte gives its length, every padding byte must hold it. Checked over the
  // last 256 bytes (or all) whatever it says; a bad padding counts as none, so the MAC is still
  // computed and fails.
  const size_t padding = plain[n - 1];
  size_t good = ctLess(padding + m_macLength, n);  // padding + 1 + MAC fit
  const size_t toCheck = n < 256 ? n : 256;
  for (size_t i = 0; i < toCheck; ++i) {
    const size_t inPadding = ctLess(i, padding + 1);
    good &= ~(inPadding & ctLess(0, static_cast<size_t>(plain[n - 1 - i] ^ padding)));
  }
  const size_t paddingTaken = padding & good;
  const size_t dataLen = n - m_macLength - 1 - paddingTaken;

  // The received MAC sits at a secret offset: read every offset it could sit at.
  Bytes received(m_macLength, 0);
  const size_t lastStart = n - m_macLength - 1;
  const size_t firstStart = lastStart > 256 ? lastStart - 256 : 0;
  for (size_t start = firstStart; start <= lastStart; ++start) {
    const auto here = static_cast<uint8_t>(ctEqual(start, dataLen));
    for (size_t k = 0; k < m_macLength; ++k) received[k] |= plain[start + k] & here;
  }
  const Bytes mac = computeMacEvenly(seq, type, ByteView(plain).first(lastStart), dataLen);
  good &= ctMask(CRYPTO_memcmp(mac.data(), received.data(), m_macLength) == 0);
  if (!good) return std::nullopt;
  plain.resize(dataLen);
  return plain;
}

}  // namespace browsertls
