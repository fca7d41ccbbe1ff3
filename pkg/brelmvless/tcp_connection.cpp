#include "brelmvless/tcp_connection.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

namespace brelmvless {

namespace asio = boost::asio;

asio::awaitable<Result<std::size_t>> TcpConnection::readSome(asio::mutable_buffer buffer) {
  auto [ec, n] = co_await m_socket.async_read_some(buffer, asio::as_tuple(asio::use_awaitable));
  if (ec == asio::error::eof) co_return std::size_t{0};
  if (ec) co_return Error(ec.message());
  co_return n;
}

asio::awaitable<Status> TcpConnection::writeAll(asio::const_buffer data) {
  auto [ec, n] = co_await asio::async_write(m_socket, data, asio::as_tuple(asio::use_awaitable));
  if (ec) co_return Error(ec.message());
  co_return success();
}

asio::awaitable<Status> TcpConnection::closeWrite() {
  boost::system::error_code ec;
  m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
  if (ec) co_return Error(ec.message());
  co_return success();
}

void TcpConnection::close() {
  boost::system::error_code ignored;
  m_socket.close(ignored);
}

}  // namespace brelmvless
