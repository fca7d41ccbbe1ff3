#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "browsertls/bytes.h"

namespace browsertls {

// What TLS 1.2's MAC and an AEAD's additional data cover ahead of the record: sequence number,
// type, version and plaintext length.
Bytes tls12MacHeader(uint64_t seq, uint8_t type, size_t length);

// One direction of a TLS 1.2 record layer whose cipher is not an AEAD: HMAC over the record,
// then CBC with an explicit IV and padding, or a stream cipher (RFC 5246 section 6.2.3).
// Opening takes the same time and memory path for a bad padding as for a bad MAC, and both
// fail the same way, so that a server or forger learns nothing from which check failed.
class MacThenEncrypt {
 public:
  MacThenEncrypt(const EVP_CIPHER* cipher, const EVP_MD* mac, ByteView key, ByteView macKey);
  ~MacThenEncrypt();
  MacThenEncrypt(const MacThenEncrypt&) = delete;
  MacThenEncrypt& operator=(const MacThenEncrypt&) = delete;

  // The record body (IV, ciphertext) for `plaintext` of `type` at sequence number `seq`.
  Bytes seal(uint64_t seq, uint8_t type, ByteView plaintext);
  // The plaintext of a record body, or nothing when it does not authenticate.
  std::optional<Bytes> open(uint64_t seq, uint8_t type, ByteView body);
  // The most a record body may exceed its plaintext by.
  size_t maxOverhead() const;

 private:
  Bytes computeMac(uint64_t seq, uint8_t type, ByteView data) const;
  // For CBC: the MAC over data[0, length) where length is secret, with the hash working through
  // as many bytes as for the longest length `data` allows.
  Bytes computeMacEvenly(uint64_t seq, uint8_t type, ByteView data, size_t length) const;

  struct Ctx;
  std::unique_ptr<Ctx> m_ctx;
  size_t m_blockSize;  // 1 for a stream cipher
  size_t m_macLength;
};

}  // namespace browsertls
