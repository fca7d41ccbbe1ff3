#include "browsertls/record_protection.h"

#include "browsertls/handshake_codes.h"

#include <openssl/evp.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace browsertls {
namespace {

constexpr size_t kTag = 16;

}  // namespace

void RecordProtection::activate(const EVP_CIPHER* aead, ByteView key, ByteView iv) {
  m_aead = aead;
  m_key.assign(key.begin(), key.end());
  m_iv.assign(iv.begin(), iv.end());
  m_seq = 0;
  m_active = true;
  ++m_epoch;
  m_sealCtx.reset();
  m_openCtx.reset();
}

EVP_CIPHER_CTX* RecordProtection::keyed(Ctx& ctx, bool sealing) {
  if (ctx) return ctx.get();
  Ctx made(EVP_CIPHER_CTX_new());
  const int encrypt = sealing ? 1 : 0;
  if (!made || EVP_CipherInit_ex(made.get(), m_aead, nullptr, nullptr, nullptr, encrypt) != 1 ||
      EVP_CIPHER_CTX_ctrl(made.get(), EVP_CTRL_AEAD_SET_IVLEN, 12, nullptr) != 1 ||
      EVP_CipherInit_ex(made.get(), nullptr, nullptr, m_key.data(), nullptr, encrypt) != 1) {
    return nullptr;
  }
  ctx = std::move(made);
  return ctx.get();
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

// One record under a context whose key is set: only the nonce is new. The pieces of `plain` are
// sealed one after the other into `out` (TLS 1.3 puts the content type behind the data).
bool aeadSeal(EVP_CIPHER_CTX* ctx, const Bytes& nonce, ByteView aad, std::initializer_list<ByteView> plain,
              uint8_t* out) {
  int len = 0;
  if (ctx == nullptr || EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nonce.data()) != 1 ||
      EVP_EncryptUpdate(ctx, nullptr, &len, aad.data(), static_cast<int>(aad.size())) != 1) {
    return false;
  }
  size_t at = 0;
  for (const ByteView piece : plain) {
    if (EVP_EncryptUpdate(ctx, out + at, &len, piece.data(), static_cast<int>(piece.size())) != 1) return false;
    at += static_cast<size_t>(len);
  }
  return EVP_EncryptFinal_ex(ctx, out + at, &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, kTag, out + at + static_cast<size_t>(len)) == 1;
}

bool aeadOpen(EVP_CIPHER_CTX* ctx, const Bytes& nonce, ByteView aad, ByteView sealed, Bytes& plain) {
  const size_t textLen = sealed.size() - kTag;
  plain.resize(textLen);
  int len = 0;
  // OpenSSL copies the expected tag in; it does not write through the pointer.
  void* tag = const_cast<uint8_t*>(sealed.data() + textLen);
  return ctx != nullptr && EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, nonce.data()) == 1 &&
         EVP_DecryptUpdate(ctx, nullptr, &len, aad.data(), static_cast<int>(aad.size())) == 1 &&
         EVP_DecryptUpdate(ctx, plain.data(), &len, sealed.data(), static_cast<int>(textLen)) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_TAG, kTag, tag) == 1 &&
         EVP_DecryptFinal_ex(ctx, plain.data() + len, &len) == 1;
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
  if (!aeadSeal(keyed(m_sealCtx, true), n, tls12MacHeader(m_seq, type, plaintext.size()), {plaintext},
                out.data() + at)) {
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
  if (!aeadOpen(keyed(m_openCtx, false), n, tls12MacHeader(m_seq, header[0], sealed.size() - kTag), sealed,
                o.plaintext)) {
    return std::nullopt;
  }
  if (o.plaintext.size() > kMaxPlaintext) return std::nullopt;
  ++m_seq;
  return o;
}

Bytes RecordProtection::seal(uint8_t type, ByteView plaintext) {
  Bytes out;
  sealInto(out, type, plaintext);
  return out;
}

void RecordProtection::sealInto(Bytes& out, uint8_t type, ByteView plaintext) {
  if (m_tls12) {
    handshake::append(out, seal12(type, plaintext));
    return;
  }
  const size_t start = out.size();
  const size_t sealedLen = plaintext.size() + 1 + kTag;
  ByteWriter w(out);
  w.u8(kContentApplicationData);
  w.u16(0x0303);
  w.u16(static_cast<uint16_t>(sealedLen));
  out.resize(start + 5 + sealedLen);
  const uint8_t innerType[1] = {type};
  if (!aeadSeal(keyed(m_sealCtx, true), nonce(), ByteView(out).subspan(start, 5), {plaintext, ByteView(innerType)},
                out.data() + start + 5)) {
    out.resize(start);
    throw std::runtime_error("record encryption failed");
  }
  ++m_seq;
}

std::optional<RecordProtection::Opened> RecordProtection::open(ByteView header, ByteView body) {
  if (m_tls12) return open12(header, body);
  if (header.size() != 5 || body.size() < kTag + 1 || body.size() > kMaxCiphertext) return std::nullopt;
  Bytes plain;
  if (!aeadOpen(keyed(m_openCtx, false), nonce(), header, body, plain)) return std::nullopt;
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
