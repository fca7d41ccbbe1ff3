#include "browsertls/certificate_compression.h"

#include <brotli/decode.h>
#include <zlib.h>

namespace browsertls {

DecompressedCertificate decompressCertificate(uint16_t algorithm, ByteView compressed, size_t uncompressedLength) {
  // One byte more than announced, so that output beyond the announced length shows.
  Bytes out(uncompressedLength + 1);
  size_t produced = 0;
  if (algorithm == kCertCompressionBrotli) {
    size_t outSize = out.size();
    if (BrotliDecoderDecompress(compressed.size(), compressed.data(), &outSize, out.data()) !=
        BROTLI_DECODER_RESULT_SUCCESS) {
      return {std::nullopt, "brotli certificate does not decompress"};
    }
    produced = outSize;
  } else if (algorithm == kCertCompressionZlib) {
    uLongf outSize = static_cast<uLongf>(out.size());
    const int rc = uncompress(out.data(), &outSize, compressed.data(), static_cast<uLong>(compressed.size()));
    if (rc != Z_OK) return {std::nullopt, "zlib certificate does not decompress (" + std::to_string(rc) + ")"};
    produced = outSize;
  } else {
    return {std::nullopt, "certificate compressed with algorithm " + std::to_string(algorithm) + ", not offered"};
  }
  if (produced != uncompressedLength) {
    return {std::nullopt, "compressed certificate gives " + std::to_string(produced) + " bytes, announced " +
                              std::to_string(uncompressedLength)};
  }
  out.resize(produced);
  return {std::move(out), {}};
}

}  // namespace browsertls
