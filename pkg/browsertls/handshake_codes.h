#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "browsertls/bytes.h"

// Message types, alerts and small helpers that the TLS 1.3 and TLS 1.2 halves of the client share.
namespace browsertls::handshake {

inline constexpr size_t kMaxHandshakeMessage = 256 * 1024;

inline constexpr uint8_t kHelloRequest = 0, kServerKeyExchange = 12, kServerHelloDone = 14, kClientKeyExchange = 16,
                         kCertificateStatus = 22, kNextProtocol = 67;
inline constexpr uint8_t kServerHello = 2, kNewSessionTicket = 4, kEncryptedExtensions = 8,
                  kCertificate = 11, kCertificateRequest = 13, kCertificateVerify = 15, kFinished = 20,
                  kKeyUpdate = 24, kCompressedCertificate = 25, kMessageHash = 254;

inline constexpr uint8_t kAlertCloseNotify = 0, kAlertUnexpectedMessage = 10, kAlertBadRecordMac = 20,
                  kAlertBadCertificate = 42, kAlertIllegalParameter = 47,
                  kAlertDecodeError = 50, kAlertDecryptError = 51, kAlertProtocolVersion = 70,
                  kAlertMissingExtension = 109, kAlertUnsupportedExtension = 110,
                  kAlertNoApplicationProtocol = 120, kAlertRecordOverflow = 22,
                         kAlertHandshakeFailure = 40, kAlertNoRenegotiation = 100;

// SHA-256 of "HelloRetryRequest" (RFC 8446 section 4.1.3).
inline constexpr uint8_t kRetryRandom[32] = {0xcf, 0x21, 0xad, 0x74, 0xe5, 0x9a, 0x61, 0x11, 0xbe, 0x1d, 0x8c,
                                      0x02, 0x1e, 0x65, 0xb8, 0x91, 0xc2, 0xa2, 0x11, 0x16, 0x7a, 0xbb,
                                      0x8c, 0x5e, 0x07, 0x9e, 0x09, 0xe2, 0xc8, 0xa8, 0x33, 0x9c};

inline bool contains(const std::vector<uint16_t>& v, uint16_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

inline bool hasExtension(ByteReader exts, uint16_t type) {
  while (!exts.empty() && exts.ok()) {
    if (exts.u16() == type) return true;
    exts.block(2);
  }
  return false;
}

inline void append(Bytes& to, ByteView b) { to.insert(to.end(), b.begin(), b.end()); }

// " (name)" of the alerts that say why a server refused the handshake; empty for the others.
inline const char* alertName(uint8_t alert) {
  switch (alert) {
    case 40: return " (handshake_failure)";
    case 70: return " (protocol_version: no TLS version in common)";
    case 71: return " (insufficient_security)";
    default: return "";
  }
}

// A record in the clear, as the handshake sends it before keys are set.
inline Bytes plainRecord(uint8_t type, ByteView body) {
  Bytes rec;
  ByteWriter w(rec);
  w.u8(type);
  w.u16(0x0303);
  w.u16(static_cast<uint16_t>(body.size()));
  w.bytes(body);
  return rec;
}

inline Bytes handshakeMessage(uint8_t type, ByteView body) {
  Bytes m;
  ByteWriter w(m);
  w.u8(type);
  w.u24(static_cast<uint32_t>(body.size()));
  w.bytes(body);
  return m;
}

}  // namespace browsertls::handshake
