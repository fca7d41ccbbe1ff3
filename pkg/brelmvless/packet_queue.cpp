#include "brelmvless/packet_queue.h"

namespace brelmvless {

bool PacketQueue::push(std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet) {
  const std::size_t size = prefix.size() + packet.size();
  std::vector<std::uint8_t> entry;
  entry.reserve(size);
  entry.insert(entry.end(), prefix.begin(), prefix.end());
  entry.insert(entry.end(), packet.begin(), packet.end());
  bool wake = false;
  {
    std::lock_guard lock(m_mu);
    if (m_closed || m_packets.size() >= m_capacity || m_bytes + size > m_byteCapacity) return false;
    wake = m_packets.empty();
    m_packets.push_back(std::move(entry));
    m_bytes += size;
  }
  // The writer takes everything at once, so only the first packet after a take wakes it.
  if (wake) m_ready.notify_one();
  return true;
}

std::deque<std::vector<std::uint8_t>> PacketQueue::takeAll() {
  std::unique_lock lock(m_mu);
  m_ready.wait(lock, [this] { return m_closed || !m_packets.empty(); });
  std::deque<std::vector<std::uint8_t>> taken;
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

}  // namespace brelmvless
