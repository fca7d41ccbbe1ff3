#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/coroutine.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <array>
#include <memory>
#include <string>

#include "internal/core/result.h"

namespace brelmvpn::tunnel {

// A byte stream carried in binary WebSocket messages over "wss". One message may be consumed
// by several reads, a read never returns bytes of two messages, and text messages are
// skipped. An Asio async stream, so a TLS client can run over it.
class WebSocketConn {
 public:
  using Socket = boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>;
  using executor_type = Socket::executor_type;
  using lowest_layer_type = boost::asio::ip::tcp::socket;

  WebSocketConn(std::shared_ptr<boost::asio::ssl::context> tls, Socket socket);

  executor_type get_executor() noexcept { return m_ws.get_executor(); }
  lowest_layer_type& lowest_layer() noexcept { return boost::beast::get_lowest_layer(m_ws).socket(); }
  const lowest_layer_type& lowest_layer() const noexcept { return boost::beast::get_lowest_layer(m_ws).socket(); }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return boost::asio::async_compose<Token, void(boost::system::error_code, std::size_t)>(
        ReadOp<MutableBuffers>{this, buffers}, token, m_ws);
  }

  // Sends all of `buffers` as one binary message.
  template <class ConstBuffers, class Token>
  auto async_write_some(const ConstBuffers& buffers, Token&& token) {
    return m_ws.async_write(buffers, std::forward<Token>(token));
  }

  // Closes the network connection; no close message is sent.
  void Close();
  boost::asio::ip::tcp::endpoint RemoteAddr() const;

 private:
  void logSkipped() const;

  template <class MutableBuffers>
  struct ReadOp {
    WebSocketConn* c;
    MutableBuffers buffers;
    boost::asio::coroutine coro{};

    template <class Self>
    void operator()(Self& self, boost::system::error_code ec = {}, std::size_t n = 0) {
      BOOST_ASIO_CORO_REENTER(coro) {
        // A read into no room ends at once with nothing, as on any Asio stream: a TLS stream above
        // makes one to complete a read it could serve from its own buffer. Handed on, it would take
        // no bytes and come back with 0 for ever (see the `n == 0` rule below).
        if (boost::asio::buffer_size(buffers) == 0) {
          BOOST_ASIO_CORO_YIELD boost::asio::post(c->m_ws.get_executor(), std::move(self));
          self.complete({}, 0);
          return;
        }
        for (;;) {
          if (c->m_skipping) {
            BOOST_ASIO_CORO_YIELD c->m_ws.async_read_some(boost::asio::buffer(c->m_scratch), std::move(self));
          } else {
            BOOST_ASIO_CORO_YIELD c->m_ws.async_read_some(buffers, std::move(self));
          }
          if (ec) {
            self.complete(ec, 0);
            return;
          }
          if (!c->m_inMessage && !c->m_ws.got_binary()) {
            c->logSkipped();
            c->m_skipping = true;
          }
          c->m_inMessage = !c->m_ws.is_message_done();
          if (c->m_skipping) {
            c->m_skipping = c->m_inMessage;
            continue;
          }
          // A stream read of 0 bytes would look like no progress to the layer above.
          if (n == 0) continue;
          break;
        }
        self.complete({}, n);
      }
    }
  };

  std::shared_ptr<boost::asio::ssl::context> m_tls;
  Socket m_ws;
  bool m_inMessage = false;  // a message is partly read
  bool m_skipping = false;   // the rest of a text message is being dropped
  std::array<char, 4096> m_scratch{};
};

// Dials a "wss" URL: 30 s for the whole opening handshake, no proxy, no compression, no
// subprotocol, and the one header "User-Agent"; the TLS checks the system's roots for the URL's
// host. Errors are returned unwrapped.
boost::asio::awaitable<core::Result<std::unique_ptr<WebSocketConn>>> NewWebSocketConn(boost::asio::any_io_executor ex,
                                                                                       std::string url);

}  // namespace brelmvpn::tunnel
