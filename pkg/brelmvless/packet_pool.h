#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "brelmvless/packet_buffer.h"

namespace brelmvless {

// Large packet buffers kept for reuse: the reader reads a segment into one and hands it to a
// writer whole, and the writer gives it back once written, so a segment is neither copied nor
// its memory freshly faulted in. Shared by the reader and every writer.
class PacketPool {
 public:
  // A buffer of at least `capacity` bytes, sized to it: one given back if there is one.
  PacketBuffer acquire(std::size_t capacity);
  // Keeps the large buffers among `written`, up to the pool's bound; `written` ends empty.
  void giveBack(std::deque<PacketBuffer>& written);

  // Buffers waiting in the pool.
  std::size_t pooled();

  // Buffers at least this large come back to the pool, which keeps at most kPoolBuffers.
  static constexpr std::size_t kPooledSize = 16 * 1024;
  static constexpr std::size_t kPoolBuffers = 32;

 private:
  std::mutex m_mu;
  std::vector<PacketBuffer> m_buffers;
};

}  // namespace brelmvless
