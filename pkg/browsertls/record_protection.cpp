#include "browsertls/record_protection.h"

#include "browsertls/handshake_codes.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace browsertls {
namespace {

constexpr size_t kTag = 16;

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

}  // namespace

void RecordProtection::activate(const EVP_CIPHER* aead, ByteView key, ByteView iv) {
  m_aead = aead;
  m_key.assign(key.begin(), key.end());
  m_iv.assign(iv.begin(), iv.end());
  m_seq = 0;
  m_active = true;
  ++m_epoch;
}

void RecordProtection::setSecret(const KeySchedule& ks, ByteView trafficSecret) {
  m_tls12 = false;
  m_macThenEncrypt.reset();
  activate(ks.suite().aead, ks.expandLabel(trafficSecret, "key", {}, ks.suite().keyLength),
           ks.expandLabel(trafficSecret, "iv", {}, 12));
}

void RecordProtection::setTls12Keys(const EVP_CIPHER* aead, ByteView key, ByteView fixedIv) {
  m_tls12 = true;
  m_macThenEncrypt.reset();
  activate(aead, key, fixedIv);
}

void RecordProtection::setTls12MacKeys(const EVP_CIPHER* cipher, const EVP_MD* mac, ByteView key, ByteView macKey) {
  m_tls12 = true;
  m_macThenEncrypt = std::make_unique<MacThenEncrypt>(cipher, mac, key, macKey);
  activate(nullptr, {}, {});
}

// The 12-byte nonce: the IV XORed with the sequence number, or GCM's 4-byte salt followed by the
// sequence number as the explicit part.
Bytes RecordProtection::nonce() const {
  Bytes n = m_iv;
  if (n.size() == 4) n.resize(12, 0);
  for (int i = 0; i < 8; ++i) n[11 - static_cast<size_t>(i)] ^= static_cast<uint8_t>(m_seq >> (8 * i));
  return n;
}

namespace {

bool aeadSeal(const EVP_CIPHER* aead, const Bytes& key, const Bytes& nonce, ByteView aad, ByteView plain,
              uint8_t* out) {
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  return ctx && EVP_EncryptInit_ex(ctx.get(), aead, nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_IVLEN, 12, nullptr) == 1 &&
         EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) == 1 &&
         EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1 &&
         EVP_EncryptUpdate(ctx.get(), out, &len, plain.data(), static_cast<int>(plain.size())) == 1 &&
         EVP_EncryptFinal_ex(ctx.get(), out + len, &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, kTag, out + plain.size()) == 1;
}

bool aeadOpen(const EVP_CIPHER* aead, const Bytes& key, const Bytes& nonce, ByteView aad, ByteView sealed,
              Bytes& plain) {
  const size_t textLen = sealed.size() - kTag;
  plain.resize(textLen);
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  Bytes tag(sealed.end() - kTag, sealed.end());
  int len = 0;
  return ctx && EVP_DecryptInit_ex(ctx.get(), aead, nullptr, nullptr, nullptr) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_IVLEN, 12, nullptr) == 1 &&
         EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) == 1 &&
         EVP_DecryptUpdate(ctx.get(), nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1 &&
         EVP_DecryptUpdate(ctx.get(), plain.data(), &len, sealed.data(), static_cast<int>(textLen)) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, kTag, tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &len) == 1;
}

}  // namespace

Bytes RecordProtection::seal12(uint8_t type, ByteView plaintext) {
  if (m_macThenEncrypt) {
    return handshake::plainRecord(type, m_macThenEncrypt->seal(m_seq++, type, plaintext));
  }
  const Bytes n = nonce();
  const size_t explicitLen = m_iv.size() == 4 ? 8 : 0;
  Bytes out;
  ByteWriter w(out);
  w.u8(type);
  w.u16(0x0303);
  w.u16(static_cast<uint16_t>(explicitLen + plaintext.size() + kTag));
  if (explicitLen) w.bytes(ByteView(n).subspan(4));
  const size_t at = out.size();
  out.resize(at + plaintext.size() + kTag);
  if (!aeadSeal(m_aead, m_key, n, tls12MacHeader(m_seq, type, plaintext.size()), plaintext, out.data() + at)) {
    throw std::runtime_error("record encryption failed");
  }
  ++m_seq;
  return out;
}

std::optional<RecordProtection::Opened> RecordProtection::open12(ByteView header, ByteView body) {
  if (m_macThenEncrypt) {
    if (header.size() != 5 || body.size() > kMaxCiphertext12) return std::nullopt;
    auto plain = m_macThenEncrypt->open(m_seq, header[0], body);
    if (!plain || plain->size() > kMaxPlaintext) return std::nullopt;
    ++m_seq;
    return Opened{header[0], std::move(*plain)};
  }
  const size_t explicitLen = m_iv.size() == 4 ? 8 : 0;
  if (header.size() != 5 || body.size() < explicitLen + kTag || body.size() > kMaxCiphertext) return std::nullopt;
  Bytes n = nonce();
  if (explicitLen) std::copy(body.begin(), body.begin() + 8, n.begin() + 4);
  const ByteView sealed = body.subspan(explicitLen);
  Opened o{header[0], {}};
  if (!aeadOpen(m_aead, m_key, n, tls12MacHeader(m_seq, header[0], sealed.size() - kTag), sealed, o.plaintext)) {
    return std::nullopt;
  }
  if (o.plaintext.size() > kMaxPlaintext) return std::nullopt;
  ++m_seq;
  return o;
}

Bytes RecordProtection::seal(uint8_t type, ByteView plaintext) {
  if (m_tls12) return seal12(type, plaintext);
  Bytes inner(plaintext.begin(), plaintext.end());
  inner.push_back(type);
  Bytes out;
  ByteWriter w(out);
  w.u8(kContentApplicationData);
  w.u16(0x0303);
  w.u16(static_cast<uint16_t>(inner.size() + kTag));
  out.resize(5 + inner.size() + kTag);
  if (!aeadSeal(m_aead, m_key, nonce(), ByteView(out).first(5), inner, out.data() + 5)) {
    throw std::runtime_error("record encryption failed");
  }
  ++m_seq;
  return out;
}

std::optional<RecordProtection::Opened> RecordProtection::open(ByteView header, ByteView body) {
  if (m_tls12) return open12(header, body);
  if (header.size() != 5 || body.size() < kTag + 1 || body.size() > kMaxCiphertext) return std::nullopt;
  Bytes plain;
  if (!aeadOpen(m_aead, m_key, nonce(), header, body, plain)) return std::nullopt;
  ++m_seq;
  // Strip the zero padding; the last non-zero byte is the real content type.
  while (!plain.empty() && plain.back() == 0) plain.pop_back();
  if (plain.empty()) return std::nullopt;
  uint8_t type = plain.back();
  plain.pop_back();
  if (plain.size() > kMaxPlaintext) return std::nullopt;
  return Opened{type, std::move(plain)};
}

}  // namespace browsertls
