#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/coroutine.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <cstdint>
#include <vector>

#include "internal/tunnel/fragment_config.h"

namespace brelmvpn::tunnel {

// A random integer in [min, max] from the system's secure source; `min` when min >= max or
// when the source fails.
std::int64_t randomIntRange(std::int64_t min, std::int64_t max);

// A TCP connection whose first write (the TLS ClientHello) leaves in small pieces with short
// random pauses, and whose later large writes can be cut into fixed segments. Reads pass
// straight through. An Asio async stream, so a TLS client can sit on top.
class FragmentConn {
 public:
  using executor_type = boost::asio::ip::tcp::socket::executor_type;
  using lowest_layer_type = boost::asio::ip::tcp::socket::lowest_layer_type;

  // With `config.Enabled` false every write passes through unchanged. Sets TCP_NODELAY so
  // each piece leaves in a segment of its own.
  FragmentConn(boost::asio::ip::tcp::socket socket, const FragmentConfig& config);

  executor_type get_executor() noexcept { return m_socket.get_executor(); }
  boost::asio::ip::tcp::socket& socket() noexcept { return m_socket; }
  lowest_layer_type& lowest_layer() noexcept { return m_socket.lowest_layer(); }
  const FragmentConfig& config() const { return m_config; }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return m_socket.async_read_some(buffers, std::forward<Token>(token));
  }

  template <class ConstBuffers, class Token>
  auto async_write_some(const ConstBuffers& buffers, Token&& token) {
    const std::size_t size = boost::asio::buffer_size(buffers);
    const Mode mode = takeMode(size);
    if (mode != Mode::pass) {
      m_pending.resize(size);
      boost::asio::buffer_copy(boost::asio::buffer(m_pending), buffers);
    }
    return boost::asio::async_compose<Token, void(boost::system::error_code, std::size_t)>(
        WriteOp<ConstBuffers>{this, buffers, mode}, token, m_socket);
  }

 private:
  enum class Mode { pass, fragment, split };

  Mode takeMode(std::size_t size);
  // Size of the next piece of a write with `left` bytes to go.
  std::size_t pieceSize(Mode mode, std::size_t chunk, std::size_t left) const;
  // Pause after a piece, zero for none.
  std::chrono::milliseconds pauseAfterPiece() const;
  void logSplitting(std::size_t size) const;
  void logSent(std::size_t chunks) const;

  template <class ConstBuffers>
  struct WriteOp {
    FragmentConn* c;
    ConstBuffers buffers;
    Mode mode;
    boost::asio::coroutine coro{};
    std::size_t sent = 0;
    std::size_t chunk = 0;
    std::chrono::milliseconds pause{0};

    template <class Self>
    void operator()(Self& self, boost::system::error_code ec = {}, std::size_t n = 0) {
      BOOST_ASIO_CORO_REENTER(coro) {
        if (mode == Mode::pass) {
          BOOST_ASIO_CORO_YIELD c->m_socket.async_write_some(buffers, std::move(self));
          self.complete(ec, n);
          return;
        }
        if (c->m_pending.empty()) {
          BOOST_ASIO_CORO_YIELD boost::asio::post(c->m_socket.get_executor(), std::move(self));
          self.complete({}, 0);
          return;
        }
        if (mode == Mode::fragment) c->logSplitting(c->m_pending.size());
        while (sent < c->m_pending.size()) {
          BOOST_ASIO_CORO_YIELD boost::asio::async_write(
              c->m_socket,
              boost::asio::buffer(c->m_pending.data() + sent, c->pieceSize(mode, chunk, c->m_pending.size() - sent)),
              std::move(self));
          sent += n;
          if (ec) {
            self.complete(ec, sent);
            return;
          }
          pause = mode == Mode::fragment && sent < c->m_pending.size() ? c->pauseAfterPiece()
                                                                        : std::chrono::milliseconds(0);
          if (pause.count() > 0) {
            c->m_pause.expires_after(pause);
            BOOST_ASIO_CORO_YIELD c->m_pause.async_wait(std::move(self));
            if (ec) {
              self.complete(ec, sent);
              return;
            }
          }
          ++chunk;
        }
        if (mode == Mode::fragment) c->logSent(chunk);
        self.complete({}, sent);
      }
    }
  };

  boost::asio::ip::tcp::socket m_socket;
  FragmentConfig m_config;
  // Writes come from one task at a time (TLS clients), so the flag needs no lock.
  bool m_firstWrite = true;
  // The write being cut up; one writer at a time, as TLS clients write.
  std::vector<std::uint8_t> m_pending;
  boost::asio::steady_timer m_pause;
};

}  // namespace brelmvpn::tunnel
