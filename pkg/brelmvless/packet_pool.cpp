#include "brelmvless/packet_pool.h"

#include <algorithm>

namespace brelmvless {

PacketBuffer PacketPool::acquire(std::size_t capacity) {
  {
    std::lock_guard lock(m_mu);
    const auto fits =
        std::find_if(m_buffers.begin(), m_buffers.end(), [&](const auto& b) { return b.capacity() >= capacity; });
    if (fits != m_buffers.end()) {
      std::swap(*fits, m_buffers.back());
      PacketBuffer buffer = std::move(m_buffers.back());
      m_buffers.pop_back();
      buffer.resize(capacity);
      return buffer;
    }
  }
  return PacketBuffer(capacity);
}

void PacketPool::giveBack(std::deque<PacketBuffer>& written) {
  {
    std::lock_guard lock(m_mu);
    for (auto& buffer : written) {
      if (m_buffers.size() >= kPoolBuffers) break;
      if (buffer.capacity() >= kPooledSize) m_buffers.push_back(std::move(buffer));
    }
  }
  written.clear();
}

std::size_t PacketPool::pooled() {
  std::lock_guard lock(m_mu);
  return m_buffers.size();
}

}  // namespace brelmvless
