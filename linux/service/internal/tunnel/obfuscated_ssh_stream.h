#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/coroutine.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "internal/core/result.h"
#include "internal/tunnel/ossh_codec.h"

namespace brelmvpn::tunnel {

// The obfuscated SSH byte stream over any Asio async stream (TCP, or a WebSocket byte stream):
// the preamble first, then both directions XORed with their keystreams. One reader and one
// writer may run at once. A write sends the whole buffer before it completes.
template <class NextLayer>
class ObfuscatedSshStream {
 public:
  using next_layer_type = std::remove_reference_t<NextLayer>;
  using executor_type = typename next_layer_type::executor_type;

  template <class... Args>
  explicit ObfuscatedSshStream(Args&&... args) : m_next(std::forward<Args>(args)...) {}

  executor_type get_executor() noexcept { return m_next.get_executor(); }
  next_layer_type& next_layer() noexcept { return m_next; }
  const OsshCodec& codec() const { return *m_codec; }

  // Sends the preamble of `opening` (OsshCodec::open) within `timeout`; nothing is read.
  boost::asio::awaitable<core::Result<void>> open(OsshCodec::Opening opening,
                                                  std::chrono::steady_clock::duration timeout = std::chrono::seconds(30)) {
    using namespace boost::asio::experimental::awaitable_operators;
    m_codec = std::move(opening.codec);
    boost::asio::steady_timer deadline(m_next.get_executor(), timeout);
    auto done = co_await (
        boost::asio::async_write(m_next, boost::asio::buffer(opening.preamble),
                                 boost::asio::as_tuple(boost::asio::use_awaitable)) ||
        deadline.async_wait(boost::asio::use_awaitable));
    if (done.index() == 1) co_return core::Error("ossh: failed to send handshake: timed out");
    auto [ec, n] = std::get<0>(done);
    if (ec) co_return core::Error("ossh: failed to send handshake: " + ec.message());
    co_return core::Result<void>{};
  }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return boost::asio::async_compose<Token, void(boost::system::error_code, std::size_t)>(
        ReadOp<MutableBuffers>{this, buffers}, token, m_next);
  }

  template <class ConstBuffers, class Token>
  auto async_write_some(const ConstBuffers& buffers, Token&& token) {
    std::vector<std::uint8_t> plain(boost::asio::buffer_size(buffers));
    boost::asio::buffer_copy(boost::asio::buffer(plain), buffers);
    return boost::asio::async_compose<Token, void(boost::system::error_code, std::size_t)>(
        WriteOp{this, m_codec->sending(plain.data(), plain.size())}, token, m_next);
  }

 private:
  template <class MutableBuffers>
  struct ReadOp {
    ObfuscatedSshStream* s;
    MutableBuffers buffers;
    boost::asio::coroutine coro{};

    template <class Self>
    void operator()(Self& self, boost::system::error_code ec = {}, std::size_t n = 0) {
      BOOST_ASIO_CORO_REENTER(coro) {
        BOOST_ASIO_CORO_YIELD s->m_next.async_read_some(buffers, std::move(self));
        // The keystream moves only over bytes that arrived.
        std::size_t left = n;
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             left > 0 && it != boost::asio::buffer_sequence_end(buffers); ++it) {
          boost::asio::mutable_buffer b = *it;
          const std::size_t take = std::min(left, b.size());
          s->m_codec->received(static_cast<std::uint8_t*>(b.data()), take);
          left -= take;
        }
        self.complete(ec, n);
      }
    }
  };

  struct WriteOp {
    ObfuscatedSshStream* s;
    std::vector<std::uint8_t> out;
    boost::asio::coroutine coro{};

    template <class Self>
    void operator()(Self& self, boost::system::error_code ec = {}, std::size_t n = 0) {
      BOOST_ASIO_CORO_REENTER(coro) {
        BOOST_ASIO_CORO_YIELD boost::asio::async_write(s->m_next, boost::asio::buffer(out), std::move(self));
        self.complete(ec, ec ? n : out.size());
      }
    }
  };

  NextLayer m_next;
  std::unique_ptr<OsshCodec> m_codec;
};

}  // namespace brelmvpn::tunnel
