#pragma once

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace brelmvpn::devserver {

// The one writer of a session's stream: pieces queued from anywhere on the io_context's thread
// leave in order, never interleaved. A full queue drops the newest piece, as a link would.
// What is queued when the writer comes round leaves in one write of up to kBatchBytes: a TLS
// stream makes a record and a system call per write, which one packet a write made the limit of a
// tunnel's download.
template <class Stream>
class WriteQueue {
 public:
  static constexpr std::size_t kCapacity = 1024;
  static constexpr std::size_t kBatchBytes = 64 * 1024;

  explicit WriteQueue(Stream& stream) : m_stream(stream), m_wake(stream.get_executor()) {
    m_wake.expires_at(boost::asio::steady_timer::time_point::max());
  }

  void push(std::vector<std::uint8_t> bytes) {
    if (m_queue.size() >= kCapacity) return;
    m_queue.push_back(std::move(bytes));
    m_wake.cancel();
  }

  // Writes until a write fails.
  boost::asio::awaitable<void> run() {
    constexpr auto kAsTuple = boost::asio::as_tuple(boost::asio::use_awaitable);
    for (;;) {
      while (!m_queue.empty()) {
        m_batch.clear();
        while (!m_queue.empty() && (m_batch.empty() || m_batch.size() + m_queue.front().size() <= kBatchBytes)) {
          m_batch.insert(m_batch.end(), m_queue.front().begin(), m_queue.front().end());
          m_queue.pop_front();
        }
        auto [ec, n] = co_await boost::asio::async_write(m_stream, boost::asio::buffer(m_batch), kAsTuple);
        (void)n;
        if (ec) co_return;
      }
      co_await m_wake.async_wait(kAsTuple);
      m_wake.expires_at(boost::asio::steady_timer::time_point::max());
    }
  }

 private:
  Stream& m_stream;
  boost::asio::steady_timer m_wake;
  std::deque<std::vector<std::uint8_t>> m_queue;
  std::vector<std::uint8_t> m_batch;  // the write under way
};

}  // namespace brelmvpn::devserver
