#include "internal/tunnel/length_frame.h"

namespace brelmvpn::tunnel {

std::array<std::uint8_t, 2> framePrefix(std::size_t size) {
  return {static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size & 0xff)};
}

void appendFrame(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& payload) {
  const auto prefix = framePrefix(payload.size());
  out.insert(out.end(), prefix.begin(), prefix.end());
  out.insert(out.end(), payload.begin(), payload.end());
}

void LengthFrameDecoder::feed(const std::uint8_t* data, std::size_t size) {
  // Bytes already handed out go first, so the buffer stays near the size of one read.
  m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_begin));
  m_begin = 0;
  m_buffer.insert(m_buffer.end(), data, data + size);
}

std::optional<std::vector<std::uint8_t>> LengthFrameDecoder::next() {
  while (pending() >= 2) {
    const std::size_t length = (std::size_t{m_buffer[m_begin]} << 8) | m_buffer[m_begin + 1];
    if (pending() < 2 + length) return std::nullopt;
    const auto from = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_begin + 2);
    m_begin += 2 + length;
    if (length > 0) return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(length));
  }
  return std::nullopt;
}

}  // namespace brelmvpn::tunnel
