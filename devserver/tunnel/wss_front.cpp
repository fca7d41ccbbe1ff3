#include "tunnel/wss_front.h"

#include "core/as_tuple.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <array>

namespace brelmvpn::devserver {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using Ws = websocket::stream<asio::ssl::stream<tcp::socket>>;

asio::awaitable<void> messagesToOrigin(Ws& ws, tcp::socket& origin) {
  boost::beast::flat_buffer buffer;
  for (;;) {
    auto [ec, n] = co_await ws.async_read(buffer, kAsTuple);
    if (ec) co_return;
    if (ws.got_binary()) {
      auto [wec, written] = co_await asio::async_write(origin, buffer.data(), kAsTuple);
      if (wec) co_return;
    }
    buffer.consume(buffer.size());
  }
}

asio::awaitable<void> originToMessages(Ws& ws, tcp::socket& origin) {
  std::array<char, 16384> chunk{};
  for (;;) {
    auto [ec, n] = co_await origin.async_read_some(asio::buffer(chunk), kAsTuple);
    if (ec) co_return;
    auto [wec, written] = co_await ws.async_write(asio::buffer(chunk.data(), n), kAsTuple);
    if (wec) co_return;
  }
}

}  // namespace

WssFront::WssFront(asio::io_context& io, const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                   tcp::endpoint origin)
    : m_io(io),
      m_origin(std::move(origin)),
      m_listener(io, certFile, keyFile, [this](tcp::socket socket) { return serve(std::move(socket)); }) {
}

std::uint16_t WssFront::listen(const tcp::endpoint& at) { return m_listener.listen(at); }

asio::awaitable<void> WssFront::serve(tcp::socket socket) {
  using namespace asio::experimental::awaitable_operators;
  Ws ws(std::move(socket), m_listener.tls());
  auto [handshakeError] = co_await ws.next_layer().async_handshake(asio::ssl::stream_base::server, kAsTuple);
  if (handshakeError) co_return;
  ws.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::server));
  auto [acceptError] = co_await ws.async_accept(kAsTuple);
  if (acceptError) co_return;
  ws.binary(true);
  tcp::socket origin(m_io);
  auto [connectError] = co_await origin.async_connect(m_origin, kAsTuple);
  if (connectError) co_return;
  // Both legs send what they have at once, as the obfuscated SSH front's do (the SSH session inside
  // waits on each round trip).
  boost::system::error_code ignored;
  boost::beast::get_lowest_layer(ws).set_option(tcp::no_delay(true), ignored);
  origin.set_option(tcp::no_delay(true), ignored);
  co_await (messagesToOrigin(ws, origin) || originToMessages(ws, origin));
}

}  // namespace brelmvpn::devserver
