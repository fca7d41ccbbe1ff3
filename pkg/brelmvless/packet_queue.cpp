#include "brelmvless/packet_queue.h"

#include <algorithm>

namespace brelmvless {

bool PacketQueue::push(std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet) {
  PacketBuffer entry(prefix.size() + packet.size());
  std::copy(prefix.begin(), prefix.end(), entry.data());
  std::copy(packet.begin(), packet.end(), entry.data() + prefix.size());
  return enqueue(entry, entry.size());
}

bool PacketQueue::hand(PacketBuffer& packet) { return enqueue(packet, packet.capacity()); }

bool PacketQueue::enqueue(PacketBuffer& entry, std::size_t counted) {
  bool wake = false;
  {
    std::lock_guard lock(m_mu);
    if (m_closed || m_packets.size() >= m_capacity || m_bytes + counted > m_byteCapacity) return false;
    wake = m_packets.empty();
    m_packets.push_back(std::move(entry));
    m_bytes += counted;
  }
  // The writer takes everything at once, so only the first packet after a take wakes it.
  if (wake) m_ready.notify_one();
  return true;
}

std::deque<PacketBuffer> PacketQueue::takeAll() {
  std::unique_lock lock(m_mu);
  m_ready.wait(lock, [this] { return m_closed || !m_packets.empty(); });
  std::deque<PacketBuffer> taken;
  if (!m_closed) {
    taken.swap(m_packets);
    m_bytes = 0;
  }
  return taken;
}

void PacketQueue::close() {
  {
    std::lock_guard lock(m_mu);
    m_closed = true;
  }
  m_ready.notify_all();
}

PacketBuffer PacketQueue::acquire(std::size_t capacity) {
  {
    std::lock_guard lock(m_poolMu);
    const auto fits =
        std::find_if(m_pool.begin(), m_pool.end(), [&](const auto& b) { return b.capacity() >= capacity; });
    if (fits != m_pool.end()) {
      std::swap(*fits, m_pool.back());
      PacketBuffer buffer = std::move(m_pool.back());
      m_pool.pop_back();
      buffer.resize(capacity);
      return buffer;
    }
  }
  return PacketBuffer(capacity);
}

void PacketQueue::giveBack(std::deque<PacketBuffer>& written) {
  std::lock_guard lock(m_poolMu);
  for (auto& buffer : written) {
    if (m_pool.size() >= kPoolBuffers) break;
    if (buffer.capacity() >= kPooledSize) m_pool.push_back(std::move(buffer));
  }
  written.clear();
}

std::size_t PacketQueue::pooled() {
  std::lock_guard lock(m_poolMu);
  return m_pool.size();
}

}  // namespace brelmvless
