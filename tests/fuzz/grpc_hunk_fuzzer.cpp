// Decodes arbitrary bytes as a Hunk: a success gives no more than the message holds, and what it
// gives encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "brelmvless/grpc_conn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto decoded = brelmvless::GrpcConn::decodeHunk(std::span(data, size));
  if (!decoded) return 0;
  if (size > 0 && decoded.value().size() + 2 > size) std::abort();
  const auto again = brelmvless::GrpcConn::decodeHunk(brelmvless::GrpcConn::encodeHunk(decoded.value()));
  if (!again || again.value() != decoded.value()) std::abort();
  return 0;
}
