#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "brelmvless/connection.h"

namespace brelmvless {

// A plain TCP connection to the server.
class TcpConnection final : public Connection {
 public:
  explicit TcpConnection(boost::asio::ip::tcp::socket socket) : m_socket(std::move(socket)) {}

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override;
  void close() override;
  boost::asio::awaitable<Status> closeWrite() override;
  boost::asio::ip::tcp::socket* unframedSocket(Way) override { return &m_socket; }

  boost::asio::ip::tcp::socket& socket() { return m_socket; }

 private:
  boost::asio::ip::tcp::socket m_socket;
};

}  // namespace brelmvless
