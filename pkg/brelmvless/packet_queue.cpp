#include "brelmvless/packet_queue.h"

namespace brelmvless {

bool PacketQueue::push(std::span<const std::uint8_t> packet) {
  {
    std::lock_guard lock(m_mu);
    if (m_closed || m_packets.size() >= m_capacity) return false;
    m_packets.emplace_back(packet.begin(), packet.end());
  }
  m_ready.notify_one();
  return true;
}

std::deque<std::vector<std::uint8_t>> PacketQueue::takeAll() {
  std::unique_lock lock(m_mu);
  m_ready.wait(lock, [this] { return m_closed || !m_packets.empty(); });
  std::deque<std::vector<std::uint8_t>> taken;
  if (!m_closed) taken.swap(m_packets);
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
