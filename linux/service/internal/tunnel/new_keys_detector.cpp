#include "internal/tunnel/new_keys_detector.h"

#include <algorithm>

namespace brelmvpn::tunnel {
namespace {

constexpr std::uint8_t kMsgNewKeys = 21;

}  // namespace

bool NewKeysDetector::feed(const std::uint8_t* data, std::size_t size) {
  if (m_detected) return true;
  std::size_t pos = 0;
  while (pos < size) {
    if (m_pendingPayloadCheck) {
      m_pendingPayloadCheck = false;
      if (data[pos] == kMsgNewKeys) return m_detected = true;
    }
    if (m_remaining == 0) {
      const std::size_t take = std::min(m_headerBuf.size() - m_headerLen, size - pos);
      std::copy_n(data + pos, take, m_headerBuf.begin() + static_cast<std::ptrdiff_t>(m_headerLen));
      m_headerLen += take;
      pos += take;
      if (m_headerLen < m_headerBuf.size()) return false;
      const std::uint32_t length = (std::uint32_t{m_headerBuf[0]} << 24) | (std::uint32_t{m_headerBuf[1]} << 16) |
                                   (std::uint32_t{m_headerBuf[2]} << 8) | m_headerBuf[3];
      const std::uint32_t padding = m_headerBuf[4];
      if (length < padding + 1) return m_detected = true;
      if (length - padding - 1 > 0) {
        if (pos < size) {
          if (data[pos] == kMsgNewKeys) return m_detected = true;
        } else {
          m_pendingPayloadCheck = true;
        }
      }
      m_remaining = length - 1;
      m_headerLen = 0;
      if (m_remaining == 0) continue;  // a packet of length 1: the next header follows at once
    }
    const std::size_t left = size - pos;
    if (left < m_remaining) {
      m_remaining -= static_cast<std::uint32_t>(left);
      return false;
    }
    pos += m_remaining;
    m_remaining = 0;
  }
  return false;
}

}  // namespace brelmvpn::tunnel
