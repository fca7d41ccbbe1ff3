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
  m_writerHolds = false;  // what it took before is written
  m_ready.wait(lock, [this] { return m_closed || (!m_packets.empty() && !m_claimed); });
  std::deque<PacketBuffer> taken;
  if (!m_closed) {
    taken.swap(m_packets);
    m_bytes = 0;
    m_writerHolds = true;
  }
  return taken;
}

bool PacketQueue::claimIdle() {
  std::lock_guard lock(m_mu);
  if (m_closed || m_writerHolds || m_claimed || !m_packets.empty()) return false;
  m_claimed = true;
  return true;
}

void PacketQueue::release() {
  bool wake = false;
  {
    std::lock_guard lock(m_mu);
    m_claimed = false;
    wake = !m_packets.empty();
  }
  // Packets put in while the caller wrote its own are the writer's.
  if (wake) m_ready.notify_one();
}

void PacketQueue::close() {
  {
    std::lock_guard lock(m_mu);
    m_closed = true;
  }
  m_ready.notify_all();
}

}  // namespace brelmvless
