#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "brelmvless/result.h"

namespace brelmvless {

// A byte stream to the VLESS server as the flows see it, whatever the transport beneath.
// One task reads while another writes; a wrapper owns the connection inside it.
class Connection {
 public:
  virtual ~Connection() = default;

  // One read of what is there; a count of 0 means the peer ended the stream.
  virtual boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) = 0;
  // Writes all of `data` or fails.
  virtual boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) = 0;
  // Ends every operation in progress; later ones fail. A second call does nothing.
  virtual void close() = 0;

  // What XTLS Vision reaches through a TLS transport (wrappers pass them on): the TCP socket
  // beneath the TLS layer, none without one; and the bytes the TLS layer holds but has not
  // delivered (decrypted first, then still encrypted), taken out of it.
  virtual boost::asio::ip::tcp::socket* netSocket() { return nullptr; }
  // The TCP socket that carries the flow's bytes unchanged in one direction, so the forwarder
  // may move them in the kernel (splice); none while any layer frames, encrypts or still owes
  // bytes of its own that way.
  enum class Way { toServer, fromServer };
  virtual boost::asio::ip::tcp::socket* unframedSocket(Way) { return nullptr; }
  // Ends the sending side and keeps reading, passing the application's FIN on; a connection
  // that cannot half-close does nothing.
  virtual boost::asio::awaitable<Status> closeWrite() { co_return success(); }
  virtual std::vector<std::uint8_t> xtlsDrainBuffered() { return {}; }
  // The most the forwarder gathers into one write once a direction carries bulk data; 0 leaves
  // it the forwarder's own. A transport whose server pays per message takes larger ones.
  virtual std::size_t bulkWriteSize() const { return 0; }
};

// Reads until `buffer` is full or the stream ends or fails; the count says how far it got.
struct ReadFullResult {
  std::size_t count = 0;
  std::string error;  // empty when the buffer was filled; "EOF" when the stream ended first
};
// The message behind its two-byte big-endian length: how VLESS carries UDP datagrams and
// how DNS travels over TCP.
std::vector<std::uint8_t> lengthPrefixed(std::span<const std::uint8_t> message);

boost::asio::awaitable<ReadFullResult> readFull(Connection& connection, boost::asio::mutable_buffer buffer);

}  // namespace brelmvless
