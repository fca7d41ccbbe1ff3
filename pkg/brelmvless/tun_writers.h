#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "brelmvless/packet_pool.h"
#include "brelmvless/packet_queue.h"
#include "brelmvless/result.h"
#include "brelmvless/tun_device.h"

namespace brelmvless {

// Packets to the TUN through several writer threads on the one device, each with a queue of
// its own. A TUN `write` runs the kernel's receive for the packet's socket in the writing
// thread, so a single writer would do the TCP receive of every flow; several take flows in
// side by side. Every packet names its writer: a flow always names the same one, so its
// packets reach the kernel in the order they were put in.
class TunWriters {
 public:
  // The largest packet (with its prefix) that `push` may write on the caller's thread.
  static constexpr std::size_t kLargestDirectWrite = 4096 + 16;

  // `count` writers (at least one), each queue bounded by `packets` packets and `bytes` bytes.
  TunWriters(std::size_t count, std::size_t packets, std::size_t bytes);
  ~TunWriters();
  TunWriters(const TunWriters&) = delete;
  TunWriters& operator=(const TunWriters&) = delete;

  std::size_t count() const { return m_queues.size(); }
  // Starts the threads. A write that fails ends its writer, after `onError` heard why.
  void start(TunDevice& device, std::function<void(const Error&)> onError);
  // As PacketQueue's, to writer `writer % count()`; false when that queue is full or closed.
  // A copied packet for a writer with nothing queued or in hand is written at once by the
  // caller: the flow's order holds, and a lone packet (a round trip's) waits for no wake-up.
  bool push(std::size_t writer, std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet);
  bool hand(std::size_t writer, PacketBuffer& packet);
  // Where the reader takes the buffers that it hands over; the writers give them back.
  PacketPool& pool() { return m_pool; }
  // Refuses further packets, wakes every writer and waits for its thread.
  void close();

 private:
  void run(PacketQueue& queue);
  // False when the write failed; the queue is closed then, as its writer ends.
  bool write(PacketQueue& queue, std::span<const std::uint8_t> packet);
  bool writeNow(PacketQueue& queue, std::span<const std::uint8_t> prefix, std::span<const std::uint8_t> packet);
  PacketQueue& queue(std::size_t writer) { return *m_queues[writer % m_queues.size()]; }

  TunDevice* m_device = nullptr;
  std::function<void(const Error&)> m_onError;
  PacketPool m_pool;
  std::vector<std::unique_ptr<PacketQueue>> m_queues;
  std::vector<std::thread> m_threads;
};

}  // namespace brelmvless
