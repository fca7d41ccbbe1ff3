#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "browsertls/bytes.h"

namespace browsertls {

// RFC 8879 algorithms this client can undo: zlib (1) and brotli (2).
inline constexpr uint16_t kCertCompressionZlib = 1;
inline constexpr uint16_t kCertCompressionBrotli = 2;

struct DecompressedCertificate {
  std::optional<Bytes> message;  // the Certificate message body
  std::string error;             // why not, when there is none
};

// Undoes a CompressedCertificate's compression; the result must be exactly `uncompressedLength`
// bytes, which the caller has already bounded.
DecompressedCertificate decompressCertificate(uint16_t algorithm, ByteView compressed, size_t uncompressedLength);

}  // namespace browsertls
