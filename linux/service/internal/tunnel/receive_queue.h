#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace brelmvpn::tunnel {

// The bounded hand-off from a connection's thread to the thread that writes the device, so
// decrypting the next packets and the kernel's receive path for the last ones run side by
// side. The connection never waits here: a full queue refuses the packet (a TCP flow inside
// backs off).
class ReceiveQueue {
 public:
  using Packet = std::vector<std::uint8_t>;

  explicit ReceiveQueue(std::size_t capacity) : m_capacity(capacity) {}

  // False when the queue is full or closed; the packet is then dropped.
  bool tryPush(Packet packet);
  // Waits for the oldest packet; nothing when the queue is closed or `cancel` requested and no
  // packet is left.
  std::optional<Packet> pop(std::stop_token cancel);
  // Ends every wait and refuses later packets; those still queued can be taken. Safe twice.
  void close();

 private:
  const std::size_t m_capacity;
  std::mutex m_mu;
  std::condition_variable m_cv;
  std::deque<Packet> m_packets;
  bool m_closed = false;
};

}  // namespace brelmvpn::tunnel
