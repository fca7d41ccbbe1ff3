#include "browsertls/record_protection.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace browsertls {
namespace {

constexpr size_t kTag = 16;

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

}  // namespace

void RecordProtection::setSecret(const KeySchedule& ks, ByteView trafficSecret) {
  m_aead = ks.suite().aead;
  m_key = ks.expandLabel(trafficSecret, "key", {}, ks.suite().keyLength);
  m_iv = ks.expandLabel(trafficSecret, "iv", {}, 12);
  m_seq = 0;
  m_active = true;
  ++m_epoch;
}

Bytes RecordProtection::nonce() const {
  Bytes n = m_iv;
  for (int i = 0; i < 8; ++i) n[11 - static_cast<size_t>(i)] ^= static_cast<uint8_t>(m_seq >> (8 * i));
  return n;
}

Bytes RecordProtection::seal(uint8_t type, ByteView plaintext) {
  Bytes inner(plaintext.begin(), plaintext.end());
  inner.push_back(type);
  Bytes out;
  ByteWriter w(out);
  w.u8(kContentApplicationData);
  w.u16(0x0303);
  w.u16(static_cast<uint16_t>(inner.size() + kTag));
  out.resize(5 + inner.size() + kTag);
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  Bytes n = nonce();
  int len = 0;
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), m_aead, nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_IVLEN, 12, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), n.data()) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &len, out.data(), 5) == 1 &&
            EVP_EncryptUpdate(ctx.get(), out.data() + 5, &len, inner.data(), static_cast<int>(inner.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), out.data() + 5 + len, &len) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, kTag, out.data() + 5 + inner.size()) == 1;
  if (!ok) throw std::runtime_error("record encryption failed");
  ++m_seq;
  return out;
}

std::optional<RecordProtection::Opened> RecordProtection::open(ByteView header, ByteView body) {
  if (header.size() != 5 || body.size() < kTag + 1 || body.size() > kMaxCiphertext) return std::nullopt;
  const size_t textLen = body.size() - kTag;
  Bytes plain(textLen);
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  Bytes n = nonce();
  Bytes tag(body.end() - kTag, body.end());
  int len = 0;
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), m_aead, nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_IVLEN, 12, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, m_key.data(), n.data()) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, header.data(), 5) == 1 &&
            EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body.data(), static_cast<int>(textLen)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, kTag, tag.data()) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &len) == 1;
  if (!ok) return std::nullopt;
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
