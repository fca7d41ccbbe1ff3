#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

#include "brelmvless/packet_buffer.h"

namespace brelmvless {

// Packets on their way to the TUN: the reader and the flow tasks put them in, one writer
// thread takes them out, so the reader never waits for the kernel to take a packet in and
// keeps the device's own queue drained. Full means dropped, as on a link. Bounded in packets
// and in bytes: with the device's offloads one packet may be a segment of 64 KiB.
//
// Large packets are handed over, not copied: the reader reads into a pool's buffer
// (PacketPool) and gives it to the queue whole.
class PacketQueue {
 public:
  PacketQueue(std::size_t capacity, std::size_t byteCapacity) : m_capacity(capacity), m_byteCapacity(byteCapacity) {}

  // `prefix` (the device's per-packet header, may be empty) and `packet` copied into one
  // entry. False when the queue is full or closed.
  bool push(std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet);
  // Takes `packet` itself, counted by its capacity; when the queue is full or closed the
  // buffer stays with the caller and the answer is false.
  bool hand(PacketBuffer& packet);
  // Waits for packets and takes all that are there; empty once closed. The one writer holds
  // what it took until it comes back for more, so no packet put in later is written first.
  std::deque<PacketBuffer> takeAll();
  // True when nothing is queued and the writer holds nothing: the caller may write its packet
  // itself, and nothing is taken until `release`. Spares a quiet flow's packet the writer's
  // wake-up.
  bool claimIdle();
  void release();
  void close();

 private:
  bool enqueue(PacketBuffer& entry, std::size_t counted);

  const std::size_t m_capacity;
  const std::size_t m_byteCapacity;
  std::mutex m_mu;
  std::condition_variable m_ready;
  std::deque<PacketBuffer> m_packets;
  std::size_t m_bytes = 0;
  bool m_writerHolds = false;
  bool m_claimed = false;
  bool m_closed = false;
};

}  // namespace brelmvless
