#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/concurrent_channel.hpp>
#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// The bounded queue from the threads that read the device to a connection's one writer
// coroutine. Those threads never wait here: a full queue refuses the packet and the engine
// drops it, so a slow peer cannot stall the device read (a TCP flow inside backs off).
class SendQueue {
 public:
  using Packet = std::vector<std::uint8_t>;

  // `closedText` is the refusal once the queue is closed.
  SendQueue(boost::asio::io_context& io, std::size_t capacity, std::string closedText);

  // Queues without waiting; HttpsTunnel::kSendBufferFull when full, `closedText` once closed.
  core::Result<void> trySend(Packet packet);
  // On the connection's thread: waits for room; `closedText` once closed.
  boost::asio::awaitable<core::Result<void>> send(Packet packet);
  // The writer's next packet; nothing once closed.
  boost::asio::awaitable<std::optional<Packet>> next();
  // A packet already queued, without waiting; nothing when the queue is empty or closed.
  std::optional<Packet> tryNext();
  // Hands the packets already queued to `append(batch, packet)` in their order until `batch`
  // holds `limit` bytes or the queue is empty, so a writer sends a burst in one write.
  template <class Append>
  void appendQueued(std::vector<std::uint8_t>& batch, std::size_t limit, Append&& append) {
    while (batch.size() < limit) {
      auto more = tryNext();
      if (!more) return;
      append(batch, *more);
    }
  }
  // Refuses every later packet and ends the writer's wait; safe from any thread, twice.
  void close() { m_channel.close(); }

  static bool isFull(const core::Error& refusal);

 private:
  boost::asio::experimental::concurrent_channel<void(boost::system::error_code, Packet)> m_channel;
  std::string m_closedText;
};

}  // namespace brelmvpn::tunnel
