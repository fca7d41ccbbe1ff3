/*
 * Writes RGB rows as a PNG held in a string. rgbPng checks the sizes, then appends the signature
 * and the IHDR, IDAT and IEND chunks in the order PNG requires. The pixel data goes through
 * storedZlib, and each chunk gets its own CRC.
 */
#include "core/png_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace brelmvpn::devserver {

namespace {

std::uint32_t crc32(const std::string& bytes, std::size_t from) {
  // Built once, on the first call. Entry n is the CRC step for the byte n, so the loop below
  // handles a whole byte at a time.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void chunk(std::string& png, const char* type, const std::string& data) {
  putBigEndian(png, static_cast<std::uint32_t>(data.size()));
  // Taken after the length field, because the CRC covers the type and data but not the length.
  const std::size_t start = png.size();
  png.append(type, 4);
  png += data;
  putBigEndian(png, crc32(png, start));
}

// A zlib stream of stored (uncompressed) deflate blocks: no compressor needed.
std::string storedZlib(const std::string& raw) {
  std::string out{"\x78\x01", 2};
  // The two running Adler-32 sums over the uncompressed bytes, which zlib expects at the end of
  // the stream.
  std::uint32_t a = 1, b = 0;
  for (const char ch : raw) {
    a = (a + static_cast<unsigned char>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  // The test for 0 lets empty input still produce one final block.
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465.
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + length >= raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>(length >> 8));
    // The length is repeated with its bits inverted, as deflate requires for stored blocks.
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(raw, at, length);
    at += length;
    if (last) break;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string rgbPng(int width, int height, const std::string& rows) {
  // Widened before multiplying so that large sizes do not overflow int. A picture 2 wide and 1
  // high needs 7 bytes.
  if (width <= 0 || height <= 0 || rows.size() != static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1)) {
    throw std::invalid_argument("PNG rows do not match the picture's size");
  }
  std::string png{"\x89PNG\r\n\x1a\n", 8};
  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string{"\x08\x02\x00\x00\x00", 5};  // 8-bit RGB, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", storedZlib(rows));
  chunk(png, "IEND", {});
  return png;
}

}  // namespace brelmvpn::devserver
