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
// keeps the device's own queue drained. Full means dropped, as on a link. Bounded in packets
// and in bytes: with the device's offloads one packet may be a segment of 64 KiB.
class PacketQueue {
 public:
  PacketQueue(std::size_t capacity, std::size_t byteCapacity) : m_capacity(capacity), m_byteCapacity(byteCapacity) {}

  // `prefix` (the device's per-packet header, may be empty) and `packet` as one entry. False
  // when the queue is full or closed.
  bool push(std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet);
  // Waits for packets and takes all that are there; empty once closed.
  std::deque<std::vector<std::uint8_t>> takeAll();
  void close();

 private:
  const std::size_t m_capacity;
  const std::size_t m_byteCapacity;
  std::mutex m_mu;
  std::condition_variable m_ready;
  std::deque<std::vector<std::uint8_t>> m_packets;
  std::size_t m_bytes = 0;
  bool m_closed = false;
};

}  // namespace brelmvless
