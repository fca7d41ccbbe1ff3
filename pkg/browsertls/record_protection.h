#pragma once

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "browsertls/bytes.h"
#include "browsertls/key_schedule.h"
#include "browsertls/mac_then_encrypt.h"

namespace browsertls {

inline constexpr uint8_t kContentChangeCipherSpec = 20;
inline constexpr uint8_t kContentAlert = 21;
inline constexpr uint8_t kContentHandshake = 22;
inline constexpr uint8_t kContentApplicationData = 23;
inline constexpr size_t kMaxPlaintext = 16384;
inline constexpr size_t kMaxCiphertext = kMaxPlaintext + 256;
// TLS 1.2 allows more, for CBC padding and MAC (RFC 5246 section 6.2.3).
inline constexpr size_t kMaxCiphertext12 = kMaxPlaintext + 2048;

// One direction of record protection: TLS 1.3 (RFC 8446 section 5.2), or a TLS 1.2 suite whose
// records keep their own type: an AEAD (RFC 5288, RFC 7905) or MAC-then-encrypt.
class RecordProtection {
 public:
  // Derives key and IV from a traffic secret and restarts the sequence number.
  void setSecret(const KeySchedule& ks, ByteView trafficSecret);
  // TLS 1.2 keys from the key block. A 4-byte IV is GCM's salt with an 8-byte explicit nonce
  // in each record; a 12-byte one is XORed with the sequence number.
  void setTls12Keys(const EVP_CIPHER* aead, ByteView key, ByteView fixedIv);
  // TLS 1.2 keys of a CBC or stream suite under HMAC.
  void setTls12MacKeys(const EVP_CIPHER* cipher, const EVP_MD* mac, ByteView key, ByteView macKey);
  bool active() const { return m_active; }
  // Counts key changes, so callers can tell that one happened.
  uint64_t epoch() const { return m_epoch; }

  // A whole record (header included) carrying `type` and `plaintext` (at most 16384 bytes).
  Bytes seal(uint8_t type, ByteView plaintext);
  // The same record appended to `out`, sealed in place there.
  void sealInto(Bytes& out, uint8_t type, ByteView plaintext);

  struct Opened {
    uint8_t type;
    Bytes plaintext;
  };
  // Opens a record body under the given 5-byte header; nothing when it does not authenticate
  // or carries no content type.
  std::optional<Opened> open(ByteView header, ByteView body);

 private:
  struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
  };
  using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

  Bytes nonce() const;
  // The AEAD context with the key set up, made once per key (per record only the nonce
  // changes); null when OpenSSL fails.
  EVP_CIPHER_CTX* keyed(Ctx& ctx, bool sealing);
  Bytes seal12(uint8_t type, ByteView plaintext);
  std::optional<Opened> open12(ByteView header, ByteView body);
  void activate(const EVP_CIPHER* aead, ByteView key, ByteView iv);

  const EVP_CIPHER* m_aead = nullptr;
  Bytes m_key;
  Bytes m_iv;
  uint64_t m_seq = 0;
  bool m_active = false;
  bool m_tls12 = false;
  std::unique_ptr<MacThenEncrypt> m_macThenEncrypt;
  uint64_t m_epoch = 0;
  Ctx m_sealCtx, m_openCtx;
};

}  // namespace browsertls
