#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace brelmvless {

// Bytes of one packet. Growing within the capacity leaves the new bytes as they are: the
// reader reads segments of 64 KiB into such a buffer, and clearing it first would cost as
// much as a copy.
class PacketBuffer {
 public:
  PacketBuffer() = default;
  explicit PacketBuffer(std::size_t capacity)
      : m_data(new std::uint8_t[capacity]), m_size(capacity), m_capacity(capacity) {}
  PacketBuffer(PacketBuffer&& other) noexcept { *this = std::move(other); }
  PacketBuffer& operator=(PacketBuffer&& other) noexcept {
    m_data = std::move(other.m_data);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
  }

  std::uint8_t* data() { return m_data.get(); }
  const std::uint8_t* data() const { return m_data.get(); }
  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  // `size` is at most the capacity.
  void resize(std::size_t size) { m_size = size <= m_capacity ? size : m_capacity; }
  std::span<std::uint8_t> bytes() { return {m_data.get(), m_size}; }
  std::span<const std::uint8_t> bytes() const { return {m_data.get(), m_size}; }

 private:
  std::unique_ptr<std::uint8_t[]> m_data;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
};

// Packets on their way to the TUN: the reader and the flow tasks put them in, one writer
// thread takes them out, so the reader never waits for the kernel to take a packet in and
// keeps the device's own queue drained. Full means dropped, as on a link. Bounded in packets
// and in bytes: with the device's offloads one packet may be a segment of 64 KiB.
//
// Large packets are handed over, not copied: the reader reads into a buffer of the queue's
// pool, gives it to the queue whole, and the writer gives it back once written.
class PacketQueue {
 public:
  PacketQueue(std::size_t capacity, std::size_t byteCapacity) : m_capacity(capacity), m_byteCapacity(byteCapacity) {}

  // `prefix` (the device's per-packet header, may be empty) and `packet` copied into one
  // entry. False when the queue is full or closed.
  bool push(std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet);
  // Takes `packet` itself, counted by its capacity; when the queue is full or closed the
  // buffer stays with the caller and the answer is false.
  bool hand(PacketBuffer& packet);
  // Waits for packets and takes all that are there; empty once closed.
  std::deque<PacketBuffer> takeAll();
  void close();

  // A buffer of at least `capacity` bytes, sized to it: one given back if there is one.
  PacketBuffer acquire(std::size_t capacity);
  // Keeps the large buffers among `written` for `acquire`, up to the pool's bound.
  void giveBack(std::deque<PacketBuffer>& written);

  // Buffers waiting in the pool.
  std::size_t pooled();

  // Buffers at least this large go back to the pool, which keeps at most kPoolBuffers.
  static constexpr std::size_t kPooledSize = 16 * 1024;
  static constexpr std::size_t kPoolBuffers = 32;

 private:
  bool enqueue(PacketBuffer& entry, std::size_t counted);

  const std::size_t m_capacity;
  const std::size_t m_byteCapacity;
  std::mutex m_mu;
  std::condition_variable m_ready;
  std::deque<PacketBuffer> m_packets;
  std::size_t m_bytes = 0;
  bool m_closed = false;
  std::mutex m_poolMu;
  std::vector<PacketBuffer> m_pool;
};

}  // namespace brelmvless
