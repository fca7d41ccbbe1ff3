#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brelmvless/async_mutex.h"
#include "brelmvless/buffered_reader.h"
#include "brelmvless/config.h"
#include "brelmvless/connection.h"
#include "brelmvless/result.h"

namespace brelmvless {

// A flow inside a WebSocket (RFC 6455) over TLS with a browser's ClientHello: every write is one
// masked binary frame, reads give the payload of the server's data messages. Pings are answered
// with pongs; a close frame ends the stream.
class WsConn final : public Connection {
 public:
  struct Target {
    std::string host;  // where the TCP connection goes
    std::int64_t port = 0;
    std::string serverName;  // TLS name and Host header
    std::string path;
    bool viaCdn = false;  // the certificate is then the CDN's own
  };

  // Dials, runs TLS (ALPN as the fingerprint's browser offers it for a WebSocket; the server must take
  // http/1.1 or nothing), upgrades and sends `earlyData` as the first frame,
  // all within ConnectTimeout (zero or less: 30 s). On failure nothing stays open.
  static boost::asio::awaitable<Result<std::unique_ptr<WsConn>>> NewWsConn(const Target& target, const Config& config,
                                                                           std::span<const std::uint8_t> earlyData);

  // Frames over a connection whose upgrade is done (also what the fuzzer and tests drive).
  WsConn(boost::asio::any_io_executor executor, std::unique_ptr<Connection> inner);

  boost::asio::awaitable<Result<std::size_t>> readSome(boost::asio::mutable_buffer buffer) override;
  // An empty write sends nothing.
  boost::asio::awaitable<Status> writeAll(boost::asio::const_buffer data) override;
  void close() override;

  // Base64 of SHA-1 over the key and the RFC's GUID.
  static std::string computeWsAccept(std::string_view key);
  // One final frame of `opcode` masked with `mask`, header and payload in one buffer.
  static std::vector<std::uint8_t> buildFrame(std::uint8_t opcode, std::span<const std::uint8_t> payload,
                                              const std::array<std::uint8_t, 4>& mask);
  // The upgrade request for the key, byte for byte.
  static std::string upgradeRequest(const std::string& path, const std::string& host, const std::string& key);

  static constexpr std::size_t kMaxMessage = 16 * 1024 * 1024;

 private:
  boost::asio::awaitable<Status> upgrade(const Target& target, std::chrono::steady_clock::duration limit);
  // Reads frames until a data message is complete in m_readBuf, or the stream ends.
  boost::asio::awaitable<Status> readNextDataFrame();
  boost::asio::awaitable<Status> writeFrame(std::uint8_t opcode, std::span<const std::uint8_t> payload);

  std::unique_ptr<Connection> m_inner;
  BufferedReader m_reader;
  AsyncMutex m_writeMu;
  std::vector<std::uint8_t> m_readBuf;
  std::size_t m_readOffset = 0;
  bool m_ended = false;   // a close frame came
  bool m_closed = false;  // close() ran
};

}  // namespace brelmvless
