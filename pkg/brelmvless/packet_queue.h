#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

namespace brelmvless {

// Packets on their way to the TUN: the reader and the flow tasks put them in, one writer
// thread takes them out, so the reader never waits for the kernel to take a packet in and
// keeps the device's own queue drained. Full means dropped, as on a link.
class PacketQueue {
 public:
  explicit PacketQueue(std::size_t capacity) : m_capacity(capacity) {}

  // False when the queue is full or closed.
  bool push(std::span<const std::uint8_t> packet);
  // Waits for packets and takes all that are there; empty once closed.
  std::deque<std::vector<std::uint8_t>> takeAll();
  void close();

 private:
  const std::size_t m_capacity;
  std::mutex m_mu;
  std::condition_variable m_ready;
  std::deque<std::vector<std::uint8_t>> m_packets;
  bool m_closed = false;
};

}  // namespace brelmvless
