#include "browsertls/key_schedule.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace browsertls {

Bytes KeySchedule::hash(ByteView data) const {
  Bytes out(static_cast<size_t>(EVP_MD_get_size(m_suite.hash)));
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &len, m_suite.hash, nullptr) != 1) {
    throw std::runtime_error("hash failed");
  }
  return out;
}

Bytes KeySchedule::hmac(ByteView key, ByteView data) const {
  EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  EVP_MAC_CTX* ctx = mac ? EVP_MAC_CTX_new(mac) : nullptr;
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(EVP_MD_get0_name(m_suite.hash)), 0),
      OSSL_PARAM_construct_end()};
  Bytes out(static_cast<size_t>(EVP_MD_get_size(m_suite.hash)));
  size_t len = 0;
  const uint8_t empty = 0;
  bool ok = ctx && EVP_MAC_init(ctx, key.empty() ? &empty : key.data(), key.size(), params) == 1 &&
            EVP_MAC_update(ctx, data.data(), data.size()) == 1 && EVP_MAC_final(ctx, out.data(), &len, out.size()) == 1;
  EVP_MAC_CTX_free(ctx);
  EVP_MAC_free(mac);
  if (!ok) throw std::runtime_error("HMAC failed");
  return out;
}

Bytes KeySchedule::extract(ByteView salt, ByteView ikm) const {
  Bytes zeros(m_suite.hashLength, 0);
  return hmac(salt.empty() ? ByteView(zeros) : salt, ikm.empty() ? ByteView(zeros) : ikm);
}

Bytes KeySchedule::expandLabel(ByteView secret, std::string_view label, ByteView context, size_t length) const {
  Bytes info;
  ByteWriter w(info);
  w.u16(static_cast<uint16_t>(length));
  w.u8(static_cast<uint8_t>(6 + label.size()));
  w.text("tls13 ");
  w.text(label);
  w.u8(static_cast<uint8_t>(context.size()));
  w.bytes(context);
  // HKDF-Expand (RFC 5869 section 2.3).
  Bytes out, block;
  for (uint8_t i = 1; out.size() < length; ++i) {
    Bytes input = block;
    input.insert(input.end(), info.begin(), info.end());
    input.push_back(i);
    block = hmac(secret, input);
    out.insert(out.end(), block.begin(), block.end());
  }
  out.resize(length);
  return out;
}

Bytes KeySchedule::deriveSecret(ByteView secret, std::string_view label, ByteView transcript) const {
  return expandLabel(secret, label, hash(transcript), m_suite.hashLength);
}

void KeySchedule::startHandshake(ByteView sharedSecret, ByteView transcriptToServerHello, ByteView psk) {
  Bytes early = extract({}, psk);
  Bytes derived = deriveSecret(early, "derived", {});
  m_handshakeSecret = extract(derived, sharedSecret);
  m_clientHs = deriveSecret(m_handshakeSecret, "c hs traffic", transcriptToServerHello);
  m_serverHs = deriveSecret(m_handshakeSecret, "s hs traffic", transcriptToServerHello);
}

void KeySchedule::startApplication(ByteView transcriptToServerFinished) {
  Bytes derived = deriveSecret(m_handshakeSecret, "derived", {});
  m_master = extract(derived, {});
  m_clientAp = deriveSecret(m_master, "c ap traffic", transcriptToServerFinished);
  m_serverAp = deriveSecret(m_master, "s ap traffic", transcriptToServerFinished);
}

Bytes KeySchedule::finishedKey(ByteView baseKey) const {
  return expandLabel(baseKey, "finished", {}, m_suite.hashLength);
}

Bytes KeySchedule::finishedVerifyData(ByteView baseKey, ByteView transcript) const {
  return hmac(finishedKey(baseKey), hash(transcript));
}

Bytes KeySchedule::pskBinder(ByteView psk, ByteView truncatedHello) const {
  const Bytes binderKey = deriveSecret(extract({}, psk), "res binder", {});
  return finishedVerifyData(binderKey, truncatedHello);
}

Bytes KeySchedule::resumptionSecret(ByteView transcriptToClientFinished) const {
  return deriveSecret(m_master, "res master", transcriptToClientFinished);
}

Bytes KeySchedule::ticketPsk(ByteView resumptionSecret, ByteView nonce) const {
  return expandLabel(resumptionSecret, "resumption", nonce, m_suite.hashLength);
}

Bytes KeySchedule::nextApplicationSecret(ByteView secret) const {
  return expandLabel(secret, "traffic upd", {}, m_suite.hashLength);
}

}  // namespace browsertls
