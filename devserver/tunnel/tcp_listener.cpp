#include "tunnel/tcp_listener.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace brelmvpn::devserver {

namespace asio = boost::asio;
using asio::ip::tcp;

std::uint16_t TcpListener::listen(const tcp::endpoint& at) {
  m_acceptor.open(at.protocol());
  m_acceptor.set_option(tcp::acceptor::reuse_address(true));
  m_acceptor.bind(at);
  m_acceptor.listen();
  asio::co_spawn(m_io, acceptLoop(), asio::detached);
  return m_acceptor.local_endpoint().port();
}

asio::awaitable<void> TcpListener::acceptLoop() {
  for (;;) {
    auto [ec, socket] = co_await m_acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
    if (ec) co_return;
    asio::co_spawn(m_io, m_serve(std::move(socket)), asio::detached);
  }
}

}  // namespace brelmvpn::devserver
