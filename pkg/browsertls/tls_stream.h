#pragma once

#include <boost/asio/append.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/coroutine.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <memory>
#include <type_traits>
#include <utility>

#include "browsertls/client_engine.h"
#include "browsertls/error.h"

namespace browsertls {

// A TLS client stream (1.3, or 1.2 where the server answers so) over any Asio async stream (a
// TCP socket, a fragmenting writer, a WebSocket byte stream). One reader and one writer may run
// at once. Every operation follows
// per-operation cancellation; deadlines come from racing the operation against a timer.
template <class NextLayer>
class TlsStream {
 public:
  using next_layer_type = std::remove_reference_t<NextLayer>;
  using executor_type = typename next_layer_type::executor_type;

  template <class... Args>
  explicit TlsStream(ClientConfig config, Args&&... args)
      : m_next(std::forward<Args>(args)...), m_engine(std::make_unique<ClientEngine>(std::move(config))) {}

  executor_type get_executor() noexcept { return m_next.get_executor(); }
  next_layer_type& next_layer() noexcept { return m_next; }
  ClientEngine& engine() noexcept { return *m_engine; }
  const std::string& lastError() const { return m_engine->error(); }

  // Completes with void(error_code) once the handshake is done or has failed.
  template <class Token>
  auto async_handshake(Token&& token) {
    return boost::asio::async_compose<Token, void(boost::system::error_code)>(HandshakeOp{this}, token, m_next);
  }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return boost::asio::async_compose<Token, void(boost::system::error_code, std::size_t)>(
        ReadOp<MutableBuffers>{this, buffers}, token, m_next);
  }

  template <class ConstBuffers, class Token>
  auto async_write_some(const ConstBuffers& buffers, Token&& token) {
    return boost::asio::async_compose<Token, void(boost::system::error_code, std::size_t)>(
        WriteOp<ConstBuffers>{this, buffers}, token, m_next);
  }

  // Sends close_notify (after any queued records); the lower stream stays open.
  template <class Token>
  auto async_shutdown(Token&& token) {
    return boost::asio::async_compose<Token, void(boost::system::error_code)>(ShutdownOp{this}, token, m_next);
  }

 private:
  using error_code = boost::system::error_code;

  struct HandshakeOp {
    TlsStream* s;
    boost::asio::coroutine coro{};

    template <class Self>
    void operator()(Self& self, error_code ec = {}, std::size_t n = 0) {
      ClientEngine& e = *s->m_engine;
      BOOST_ASIO_CORO_REENTER(coro) {
        e.start();
        for (;;) {
          if (e.hasOutput()) {
            s->m_handshakeOut = e.takeOutput();
            BOOST_ASIO_CORO_YIELD boost::asio::async_write(s->m_next, boost::asio::buffer(s->m_handshakeOut),
                                                           std::move(self));
            if (ec) break;
          }
          if (e.failed()) {
            ec = Errc::TlsFailure;
            break;
          }
          if (e.handshakeComplete()) break;
          BOOST_ASIO_CORO_YIELD s->m_next.async_read_some(boost::asio::buffer(s->m_in), std::move(self));
          if (ec) break;
          e.feed(ByteView(s->m_in.data(), n));
        }
        self.complete(ec);
      }
    }
  };

  template <class MutableBuffers>
  struct ReadOp {
    TlsStream* s;
    MutableBuffers buffers;
    boost::asio::coroutine coro{};
    bool waited = false;
    std::size_t got = 0;

    template <class Self>
    void operator()(Self& self, error_code ec = {}, std::size_t n = 0) {
      ClientEngine& e = *s->m_engine;
      BOOST_ASIO_CORO_REENTER(coro) {
        for (;;) {
          if (boost::asio::buffer_size(buffers) == 0 || e.available() > 0) {
            for (auto it = boost::asio::buffer_sequence_begin(buffers);
                 it != boost::asio::buffer_sequence_end(buffers); ++it) {
              boost::asio::mutable_buffer b = *it;
              got += e.read(std::span<uint8_t>(static_cast<uint8_t*>(b.data()), b.size()));
            }
            break;
          }
          if (e.recordBuffered()) {
            e.feed(ByteView());
            continue;
          }
          if (e.peerClosed()) {
            ec = boost::asio::error::eof;
            break;
          }
          if (e.failed()) {
            ec = Errc::TlsFailure;
            break;
          }
          if (!e.handshakeComplete()) {
            ec = Errc::NotConnected;
            break;
          }
          waited = true;
          BOOST_ASIO_CORO_YIELD s->m_next.async_read_some(boost::asio::buffer(s->m_in), std::move(self));
          if (ec) break;
          e.feed(ByteView(s->m_in.data(), n));
        }
        if (!waited) {
          // Never complete inside the initiating call.
          BOOST_ASIO_CORO_YIELD boost::asio::post(s->m_next.get_executor(), boost::asio::append(std::move(self), ec, got));
        }
        self.complete(ec, got);
      }
    }
  };

  template <class ConstBuffers>
  struct WriteOp {
    TlsStream* s;
    ConstBuffers buffers;
    boost::asio::coroutine coro{};
    std::size_t taken = 0;
    error_code failure{};

    template <class Self>
    void operator()(Self& self, error_code ec = {}, std::size_t = 0) {
      ClientEngine& e = *s->m_engine;
      BOOST_ASIO_CORO_REENTER(coro) {
        for (auto it = boost::asio::buffer_sequence_begin(buffers); it != boost::asio::buffer_sequence_end(buffers);
             ++it) {
          boost::asio::const_buffer b = *it;
          if (!e.write(ByteView(static_cast<const uint8_t*>(b.data()), b.size()))) {
            failure = e.failed() ? error_code(Errc::TlsFailure) : error_code(Errc::NotConnected);
            break;
          }
          taken += b.size();
        }
        s->m_writeOut = e.takeOutput();
        if (s->m_writeOut.empty()) {
          BOOST_ASIO_CORO_YIELD boost::asio::post(s->m_next.get_executor(), std::move(self));
        } else {
          BOOST_ASIO_CORO_YIELD boost::asio::async_write(s->m_next, boost::asio::buffer(s->m_writeOut), std::move(self));
          if (ec) {
            self.complete(ec, 0);
            return;
          }
        }
        self.complete(failure, failure ? 0 : taken);
      }
    }
  };

  struct ShutdownOp {
    TlsStream* s;
    boost::asio::coroutine coro{};

    template <class Self>
    void operator()(Self& self, error_code ec = {}, std::size_t = 0) {
      BOOST_ASIO_CORO_REENTER(coro) {
        s->m_engine->close();
        s->m_writeOut = s->m_engine->takeOutput();
        BOOST_ASIO_CORO_YIELD boost::asio::async_write(s->m_next, boost::asio::buffer(s->m_writeOut), std::move(self));
        self.complete(ec);
      }
    }
  };

  NextLayer m_next;
  std::unique_ptr<ClientEngine> m_engine;
  // Room for several records: a fast stream's records come in with one socket read.
  std::array<uint8_t, 64 * 1024> m_in;  // no value: its pages are touched only as reads fill them
  Bytes m_handshakeOut;
  Bytes m_writeOut;
};

}  // namespace browsertls
