#include "internal/tunnel/receive_queue.h"

namespace brelmvpn::tunnel {

bool ReceiveQueue::tryPush(Packet packet) {
  {
    std::lock_guard lock(m_mu);
    if (m_closed || m_packets.size() >= m_capacity) return false;
    m_packets.push_back(std::move(packet));
  }
  m_cv.notify_one();
  return true;
}

std::optional<ReceiveQueue::Packet> ReceiveQueue::pop(std::stop_token cancel) {
  std::stop_callback wake(cancel, [this] {
    std::lock_guard lock(m_mu);
    m_cv.notify_all();
  });
  std::unique_lock lock(m_mu);
  m_cv.wait(lock, [&] { return !m_packets.empty() || m_closed || cancel.stop_requested(); });
  if (m_packets.empty()) return std::nullopt;
  Packet packet = std::move(m_packets.front());
  m_packets.pop_front();
  return packet;
}

void ReceiveQueue::close() {
  {
    std::lock_guard lock(m_mu);
    m_closed = true;
  }
  m_cv.notify_all();
}

}  // namespace brelmvpn::tunnel
