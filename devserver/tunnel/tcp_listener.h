#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <functional>

namespace brelmvpn::devserver {

// A TCP listener whose connections each run `serve` as a coroutine of their own.
class TcpListener {
 public:
  using Serve = std::function<boost::asio::awaitable<void>(boost::asio::ip::tcp::socket)>;

  TcpListener(boost::asio::io_context& io, Serve serve) : m_io(io), m_serve(std::move(serve)) {}

  // Binds now and returns the port; connections are served once the io_context runs.
  std::uint16_t listen(const boost::asio::ip::tcp::endpoint& at);

 private:
  boost::asio::awaitable<void> acceptLoop();

  boost::asio::io_context& m_io;
  Serve m_serve;
  boost::asio::ip::tcp::acceptor m_acceptor{m_io};
};

}  // namespace brelmvpn::devserver
