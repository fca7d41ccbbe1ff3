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

}  // namespace brelmvless
