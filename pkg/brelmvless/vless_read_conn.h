#pragma once

#include <memory>

#include "brelmvless/connection.h"

namespace brelmvless {

// The server's side of a flow: its first read removes the VLESS response header (version 0,
// addons length, addons), every later read gives the flow's data. Writes pass through.
class VlessReadConn final : public Connection {
 public:
  explicit VlessReadConn(std::unique_ptr<Connection> inner) : m_inner(std::move(inner)) {}

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override { return m_inner->writeAll(data); }
  void close() override { m_inner->close(); }
  boost::asio::ip::tcp::socket* netSocket() override { return m_inner->netSocket(); }
  boost::asio::awaitable<Status> closeWrite() override { return m_inner->closeWrite(); }
  // From the server only once the response header is off the stream.
  boost::asio::ip::tcp::socket* unframedSocket(Way way) override {
    return way == Way::toServer || m_headerStripped ? m_inner->unframedSocket(way) : nullptr;
  }
  std::vector<std::uint8_t> xtlsDrainBuffered() override { return m_inner->xtlsDrainBuffered(); }
  std::size_t bulkWriteSize() const override { return m_inner->bulkWriteSize(); }

  Connection& inner() { return *m_inner; }

 private:
  boost::asio::awaitable<Status> stripHeader();

  std::unique_ptr<Connection> m_inner;
  bool m_headerStripped = false;
};

}  // namespace brelmvless
